// The art that the skins catalogue names, registered with the ArtLibrary and the template
// registry so DriverSkinsController can dress a rider: the helmet and suit meshes
// ("Rider/Helmet", "Rider/Suit"), one material per helmet, suit and visor skin ("Skins/…"),
// and one bike model template per bike skin ("Bikes/Bike_…").
//
// A bike model is an object named "Bike" with the painted frame, children "FrontWheel" and
// "RearWheel" on their axles, and a BikeSkin naming the wheels, so a new model keeps rolling.
#pragma once
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Registers everything for the current runtime (the art library is per runtime; the
// templates are process-wide and registered again harmlessly).
void RegisterSkinArt();

// Makes `bike` the model of a bike skin ("Bike_Classic", …): frame, wheels and BikeSkin. An
// unknown name gets the classic paint.
void DressBikeModel(engine::GameObject& bike, const std::string& skinName);
// A new child "Bike" of `parent` dressed as above.
engine::GameObject& BuildBikeModel(engine::Transform& parent, const std::string& skinName);

}  // namespace content
