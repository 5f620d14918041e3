#pragma once
// Saving and restoring where every dockable window of a form is: visible or not, docked on which dock at
// which row and offset, or floating at which screen point, plus what a window class adds through its
// WritePositionData/ReadPositionData.
//
// One generic writer and reader work through caller-supplied procedures; the front ends bind them to an INI
// file (section = prefix + window name) or to the registry (a key below the base key per window name).
//
// When to call them: the load routines find the docks and dockable windows among the owner's components by
// name and move the windows onto those docks or into floating forms, so call them once the form's docks and
// dockable windows all exist and sit on the form, for example in the form's OnShow handler (a form read from
// a form file has them all once it is constructed). A window whose stored dock does not exist yet stays where
// it is. Save while the windows still exist, for example in OnClose.
//
// What is read is never trusted: a store is edited by hand, copied between machines and outlives versions.
// Missing values, text that is no number (or lies past the int range) and registry values of another type
// count as absent: the window keeps its current value (a floating point takes 0, 0). Rows count only by their
// order (2147483647 is just the last row, -5 the first); offsets and floating points are brought within the
// coordinates a window can have (-32768..32767), and a floating window stored wholly outside the work area
// of its nearest monitor is brought into that work area.
//
// INI files: the name goes to the system's profile functions as it is. A name without any folder
// ("positions.ini") is looked for and written in the Windows folder (under Wine the prefix's C:\windows),
// not the current one; a relative name with a folder (".\positions.ini") is taken from the current folder
// at the time of the call, which may change while the program runs. Pass an absolute path, for example in
// the user's application data folder. A new file is written in UTF-16 (little-endian, with a byte-order
// mark), so any window or dock name survives; a file that already exists keeps its encoding, and one in the
// ANSI code page loses the characters outside it.
//
// Registry: integers are stored as REG_DWORD and text as REG_SZ, one key per window below
// rootKey\baseRegistryKey, which is made when missing; an integer stored as REG_SZ text (decimal, or
// hexadecimal after "$" or "0x") is read too. When the base key can be neither opened nor made, loading
// changes nothing and saving raises ERegistryException "Failed to open key '<baseRegistryKey>'".

#include <windows.h>

#include <string>

#include "toolbar/TBDock.h"

void TBCustomSavePositions(TComponent* owner, TTBPositionWriteIntProc writeIntProc,
                           TTBPositionWriteStringProc writeStringProc, void* extraData);
void TBCustomLoadPositions(TComponent* owner, TTBPositionReadIntProc readIntProc,
                           TTBPositionReadStringProc readStringProc, void* extraData);

void TBIniSavePositions(TComponent* owner, const std::string& fileName, const std::string& sectionNamePrefix);
void TBIniLoadPositions(TComponent* owner, const std::string& fileName, const std::string& sectionNamePrefix);
void TBRegSavePositions(TComponent* owner, HKEY rootKey, const std::string& baseRegistryKey);
void TBRegLoadPositions(TComponent* owner, HKEY rootKey, const std::string& baseRegistryKey);
