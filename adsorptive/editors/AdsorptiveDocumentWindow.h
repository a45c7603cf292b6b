#pragma once
// Opens an adsorptive document ("*.ADP") in a document window with its editor.

class CFileSpec;

// False when the document cannot be opened or its window made (the error was reported).
bool OpenAdsorptiveDocumentWindow(const CFileSpec& spec);
// Whether `spec` names an adsorptive document by its extension.
bool IsAdsorptiveDocumentFile(const CFileSpec& spec);
