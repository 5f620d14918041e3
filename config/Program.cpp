#include "config/Program.h"

#include "config/Conn.h"
#include "config/Unit1.h"
#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/frmCapcode.h"

namespace {

const TUnitStep kProgramUnits[] = {
    {"Unit1", &InitMainUnitGlobals, &DoneMainUnitGlobals},
    {"Unit2", nullptr, nullptr},
    {"Conn", &InitConnUnitGlobals, &DoneConnUnitGlobals},
    {"frmCapcode", nullptr, nullptr},
};

}  // namespace

std::span<const TUnitStep> ProgramUnits() { return kProgramUnits; }

void CreateProgramForms() {
    Application->CreateForm(_Form1);
    Application->CreateForm(_AboutBox);
    Application->CreateForm(_frmConn);
    Application->CreateForm(_Config_PwdDlg);
    Application->CreateForm(_fmCapcode);
}
