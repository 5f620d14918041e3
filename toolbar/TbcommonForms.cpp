// The form a tool window belongs to.
#include "toolbar/Tbcommon.h"

#include "forms/Forms.h"
#include "rtl/SysUtils.h"

namespace {
// Null until SetTBParentFormResolver installs one; while it is null, TBGetToolWindowParentForm
// answers the control's own form.
TTBParentFormResolver gParentFormResolver = nullptr;
}  // namespace

void SetTBParentFormResolver(TTBParentFormResolver resolver) { gParentFormResolver = resolver; }

TCustomForm* TBGetToolWindowParentForm(const TControl* control) {
    TCustomForm* form = GetParentForm(control);
    if (form && gParentFormResolver) return gParentFormResolver(form);
    return form;
}

TCustomForm* TBValidToolWindowParentForm(const TControl* control) {
    TCustomForm* form = TBGetToolWindowParentForm(control);
    // A null result from the resolver also ends here with EInvalidOperation.
    if (!form) throw EInvalidOperation("Control '" + control->Name() + "' has no parent window");
    return form;
}
