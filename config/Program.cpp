/*
 * Builds the program's start-up tables: the unit start-up and exit steps, joined once into a
 * single list in link order, and the creation of the five forms in a fixed order through the
 * application object.
 */
#include "config/Program.h"

#include <iterator>
#include <vector>

#include "config/Conn.h"
#include "config/Unit1.h"
#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/frmCapcode.h"
#include "tbk/TBKUnits.h"
#include "toolbar/ToolbarUnits.h"

namespace {

// The program's own four units, after the framework's. Unit1 and Conn create and destroy their
// globals here; Unit2 and frmCapcode have no steps.
const TUnitStep kProgramUnits[] = {
    {"Unit1", &InitMainUnitGlobals, &DoneMainUnitGlobals},
    {"Unit2", nullptr, nullptr},
    {"Conn", &InitConnUnitGlobals, &DoneConnUnitGlobals},
    {"frmCapcode", nullptr, nullptr},
};

}  // namespace

std::span<const TUnitStep> ProgramUnits() {
    // The framework's units link first, then its themed extension, so their start-up runs first and their
    // exit last.
    static const std::vector<TUnitStep> units = [] {
        // Built on the first call only; the span stays valid because the vector is static.
        std::vector<TUnitStep> all(ToolbarUnits().begin(), ToolbarUnits().end());
        all.insert(all.end(), TbkUnits().begin(), TbkUnits().end());
        all.insert(all.end(), std::begin(kProgramUnits), std::end(kProgramUnits));
        return all;
    }();
    return units;
}

void CreateProgramForms() {
    Application->CreateForm(_Form1);
    Application->CreateForm(_AboutBox);
    Application->CreateForm(_frmConn);
    Application->CreateForm(_Config_PwdDlg);
    Application->CreateForm(_fmCapcode);
}
