#pragma once
// The model library: every regular file "*.dft" (any case) in the folder "DFTModels" beside the
// settings file. Start-up reads each file's header into the model list; no kernel is read.

#include "foundation/CFileSpec.h"

#include <cstddef>

class CDFTModelList;

// "DFTModels" in the settings folder; empty when there are no settings.
CFileSpec GetDFTModelFolder();
// Replaces the list's entries with one per model file of `folder`, in the order of their names.
// A file whose header cannot be read stays listed, unusable (m_headerRead false). Pore-size
// models carry list tag 2: the dual-model report offers them. Answers the number of entries.
std::size_t LoadDFTModelLibrary(const CFileSpec& folder, CDFTModelList& list);
