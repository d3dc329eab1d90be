#include "ui/editor/ToolbarComponent.h"

// The toolbar's popups, its main menu and the About card open from here. Until they are built
// their controls show and take clicks, and the click changes nothing.

namespace harvane
{

void ToolbarComponent::showKeyMenu() {}
void ToolbarComponent::askSetKeyOrTranspose (const KeyInfo&) {}
void ToolbarComponent::showMeterMenu() {}
void ToolbarComponent::showVolumePopup() {}
void ToolbarComponent::showOutputMenu() {}
void ToolbarComponent::showKebabMenu() {}
void ToolbarComponent::showAboutWindow() {}

} // namespace harvane
