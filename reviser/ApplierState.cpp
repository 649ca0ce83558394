/*
 * Clear drops every held document and zeroes the step and file counters, so the state can serve
 * another folder.
 */
#include "reviser/RevisionApplier.h"

#include "common/CXmlDoc.h"

namespace lingua::reviser {

ApplierState::ApplierState() = default;
ApplierState::~ApplierState() = default;

void ApplierState::Clear()
{
    m_documents.clear();
    stepsTotal = 0;
    stepsDone = 0;
    filesFound = 0;
}

} // namespace lingua::reviser
