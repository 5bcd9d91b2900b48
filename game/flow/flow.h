#pragma once
// Game flow: the splash ("loading"), the main menu ("MainController") and the truck and track selection
// ("SelectionController").
namespace game::flow {

void registerTypes();

} // namespace game::flow
