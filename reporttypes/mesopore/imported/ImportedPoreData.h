#pragma once
// The text import of pore-size distributions measured elsewhere into a sample's list of
// imported data sets, from a stream, a file or the clipboard, and the list's dialog. The text is
// untrusted: lines are cut at 999 characters, numbers are read in the "C" form, and anything not
// finite is refused.

#include "foundation/CStr.h"

#include <iosfwd>

class CImportedPoreDataSetList;
namespace ui {
class Window;
}

// What importing one data set came to.
enum EPoreImportResult : int {
    ePoreImportLast = 0,         // imported; the last set of the text
    ePoreImportMore = 1,         // imported; another set follows
    ePoreImportCut = 2,          // imported, cut at 10000 points
    ePoreImportTooFew = 3,       // fewer than 2 points
    ePoreImportRisesFalls = 4,   // a cumulative series that rises and falls
    ePoreImportInvalid = 5,      // not a valid distribution
    ePoreImportNoHeader = 6,
    ePoreImportNoPosition = 7,   // the stream cannot tell its position
    ePoreImportNotMonotonic = 8, // pore sizes neither rise nor fall throughout
    ePoreImportBadXUnit = 9,
    ePoreImportBadYUnit = 10,
    ePoreImportBadKind = 11,
};

// Reads the next data set of narrow (Windows-1252) text and appends it while the list holds
// fewer than 25; `added` says whether it did.
int ImportDataSet(CImportedPoreDataSetList& list, std::istream& in, bool* added = nullptr);

// Imports every data set of the stream; answers how many were added. When a set failed or the
// list filled up, `report` becomes the import report for the user (else it is left as it was).
// A set read into a full list is not added, not counted, and ends the import.
int ImportFromStream(CImportedPoreDataSetList& list, std::istream& in, CStr& report, const CStr& sourceName);

// The clipboard's text, as Windows-1252; a non-empty report is shown. Pasted sets named by a
// cycle's intrusion or extrusion may take a prefix the user gives. True when a set was added.
bool ImportFromClipboard(CImportedPoreDataSetList& list, ui::Window* parent);

// A "*.TXT" file the user chooses from the document folder; true when a set was added.
bool ImportFromFile(CImportedPoreDataSetList& list, ui::Window* parent);

// The list's dialog, the list tracked so that Cancel restores it; true unless cancelled.
bool EditInDialog(CImportedPoreDataSetList& list, ui::Window* parent);

// Gives the interactive report editors' commands "import pore data" and "edit imported data"
// their work on the sample's list. Called once at start-up.
void InstallImportedPoreDataCommands();
