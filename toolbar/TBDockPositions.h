#pragma once
// Saving and restoring where every dockable window of a form is: visible or not, docked on which dock at
// which row and offset, or floating at which screen point, plus what a window class adds through its
// WritePositionData/ReadPositionData.
//
// One generic writer and reader work through caller-supplied procedures; the front ends bind them to an INI
// file (section = prefix + window name) or to the registry (a key below the base key per window name).

#include <windows.h>

#include <string>

#include "toolbar/TBDock.h"

void TBCustomSavePositions(TComponent* owner, TTBPositionWriteIntProc writeIntProc,
                           TTBPositionWriteStringProc writeStringProc, void* extraData);
void TBCustomLoadPositions(TComponent* owner, TTBPositionReadIntProc readIntProc,
                           TTBPositionReadStringProc readStringProc, void* extraData);

// `fileName` should be absolute: a relative name lands in the Windows folder.
void TBIniSavePositions(TComponent* owner, const std::string& fileName, const std::string& sectionNamePrefix);
void TBIniLoadPositions(TComponent* owner, const std::string& fileName, const std::string& sectionNamePrefix);
void TBRegSavePositions(TComponent* owner, HKEY rootKey, const std::string& baseRegistryKey);
void TBRegLoadPositions(TComponent* owner, HKEY rootKey, const std::string& baseRegistryKey);
