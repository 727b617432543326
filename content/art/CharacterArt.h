// The pictures of the character scene, registered with the ArtLibrary for the current runtime:
// one icon per skill ("Skills/<Type>", e.g. "Skills/Engine"), one preview per skin and set of
// the catalogue under the name it gives ("Skins/Helmet_Rookie", "Sets/Set_Stripes"), painted
// in the skin's own colours, and the pointing hand of the tutorial ("Character/Hand"). Painted
// pictures are kept in the generated-asset cache between runs.
#pragma once

namespace content {

void RegisterCharacterArt();

}  // namespace content
