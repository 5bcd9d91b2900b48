#pragma once
// Every fixed log text, object name and operation name used as a callback of the cleaning components,
// written once.
namespace kit::cleaning::keys {

// Objects.
inline constexpr const char* kSettingPanel = "SettingPanel";
inline constexpr const char* kItemPrefix = "DragObjects"; // items are named "DragObjects-<group>-<index>"
inline constexpr const char* kDustbin = "Dustbin";
inline constexpr const char* kDustBinOutPos = "DustBinOutPos";
inline constexpr const char* kDustBinInPos = "DustBinInPos";
inline constexpr const char* kLid = "Lid";
inline constexpr const char* kFridge = "Fridge";

// Operations called by name (delayed calls, tween callbacks).
inline constexpr const char* kGetDate = "GetDate";
inline constexpr const char* kStartSetup = "startSetup";
inline constexpr const char* kStartCleanTool = "StartCleanTool";
inline constexpr const char* kDoInvoke1 = "DoInvoke1";
inline constexpr const char* kSelfOff = "selfOFF";

// Log texts of the cleaning manager.
inline constexpr const char* kPanelNotSet = "Cleaning Object Panel not set";
inline constexpr const char* kDragStarted = "DRAG AND DROP STARTED";
inline constexpr const char* kDragPopupNotSet = "Drag Item Popup Not Set";
inline constexpr const char* kDragObjectsNotSet = "Drag Objects Not Set";
inline constexpr const char* kArrowHandNotSet = "Arrow Hand Item Not Set";
inline constexpr const char* kDragObjectNotSet = "Drag Object Not Set";
inline constexpr const char* kDragHitNotSet = "Drag Hit Object Not Set";
inline constexpr const char* kStarNotSet = "Star Particle Not Set";
inline constexpr const char* kDragEndNotSet = "Drag End Item Not Set";
inline constexpr const char* kDragFinished = "DRAG AND DROP FINISHED";
inline constexpr const char* kCleaningStarted = "CLEANING PROCESS STARTED";
inline constexpr const char* kCleanPopupNotSet = "Clean Popup Not Set";
inline constexpr const char* kLoaderNotSet = "Progress Loader Not Set";
inline constexpr const char* kCleaningFinished = "CLEANING LEVEL FINSIHED";
// Log texts of the drag-and-drop managers.
inline constexpr const char* kHandMissing = "Hand Pointer Missing";
inline constexpr const char* kHandPrint = "Hand print";

} // namespace kit::cleaning::keys
