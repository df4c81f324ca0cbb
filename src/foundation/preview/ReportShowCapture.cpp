/*
 * From construction until the destructor clears frmReport's show hook, this records each preview
 * the hook receives.
 */
#include "foundation/preview/ReportShowCapture.h"

#include "foundation/preview/frmReport.h"

ReportShowCapture::ReportShowCapture()
{
    frmReport::setShowHook([this](frmReport& preview, bool modal) {
        m_shown.push_back(Shown{preview.vp().Document(), modal, preview.vp().Header()});
    });
}

ReportShowCapture::~ReportShowCapture()
{
    frmReport::setShowHook({});
}
