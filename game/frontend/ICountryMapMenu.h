// What the main menu asks of its country-map sub-menu: build the map of one country.
#pragma once

struct WorldData;

class ICountryMapMenu {
public:
    virtual ~ICountryMapMenu() = default;
    virtual void SpawnMapOfCountry(const WorldData& world) = 0;
};
