/*
 * Finds the running executable's import address table entry for one named function of one library
 * by walking its PE headers, and swaps the pointer in that entry while a TImportPatch lives. The
 * constructor looks up the slot, keeps the old pointer and writes the replacement; the destructor
 * writes the old pointer back. Both writes go through WriteSlot.
 */
#include "tests/support/ImportPatch.h"

#include <cstring>

namespace mq::testing {

namespace {

// The slot's page is made writable for this one write, then given back the protection it had,
// which VirtualProtect reports in `old`.
void WriteSlot(void** slot, void* value) {
    DWORD old = 0;
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
    *slot = value;
    VirtualProtect(slot, sizeof(void*), old, &old);
}

// The import address table entry of `function` from `library` in the executable, or nullptr.
void** FindSlot(const char* library, const char* function) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return nullptr;
    // The descriptor list ends with an entry whose Name is zero.
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
        if (_stricmp(reinterpret_cast<const char*>(base + d->Name), library) != 0) continue;
        if (!d->OriginalFirstThunk) continue;  // no names to go by
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        // The name list and the slot list run in step: the n-th name describes the n-th slot, and
        // a zero entry ends both.
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name to compare, so it is skipped.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

}  // namespace

TImportPatch::TImportPatch(const char* library, const char* function, void* replacement)
    : FSlot(FindSlot(library, function)) {
    // With no slot nothing is written, and FSlot stays null, so the destructor restores nothing
    // either.
    if (!FSlot) return;
    FOriginal = *FSlot;
    WriteSlot(FSlot, replacement);
}

TImportPatch::~TImportPatch() {
    if (FSlot) WriteSlot(FSlot, FOriginal);
}

}  // namespace mq::testing
