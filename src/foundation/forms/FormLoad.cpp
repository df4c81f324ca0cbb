#include "foundation/forms/FormLoad.h"

bool FormLoad::Due(const QShowEvent& event)
{
    if (m_loaded && (m_when == FirstShowing || event.spontaneous()))
        return false;
    m_loaded = true;
    return true;
}
