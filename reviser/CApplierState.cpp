/*
 * Clear drops every held document and zeroes the step and file counters, so the state can serve
 * another folder.
 */
#include "reviser/RevisionApplier.h"

#include "common/CXmlDoc.h"

namespace lingua::reviser {

CApplierState::CApplierState() = default;
CApplierState::~CApplierState() = default;

void CApplierState::Clear()
{
    m_documents.clear();
    stepsTotal = 0;
    stepsDone = 0;
    filesFound = 0;
}

} // namespace lingua::reviser
