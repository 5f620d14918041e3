#pragma once
// Registers the clickable panel objects, dockable panels, multi docks and page scrollers for the form reader
// (part of the TBKDkPanels unit's start-up).
void TBKDkPanelsRegisterControls();
