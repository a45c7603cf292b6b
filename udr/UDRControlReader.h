#pragma once
// Reads the control sets a script declared (vht's control builder) into the job's control sets,
// on the worker thread with the interpreter's lock held. A missing text key or a value that does
// not convert leaves as boost::python::error_already_set for the run to report.

#include "foundation/CStr.h"

#include <vector>

namespace boost::python {
namespace api {
class object;
}
using api::object;
class dict;
class list;
} // namespace boost::python

class CUDRControlSet;
class CUDRDFTModel;
class CUDRSample;

// The set id becomes the set's name; every non-empty definition of the list is read.
void ReadControlSet(CUDRControlSet& set, const boost::python::object& controls, const CStr& setId);
// Creates the control the first time its name occurs, else updates it; false for an unknown
// type or a value of the wrong kind (that definition alone is skipped).
bool ReadControlDefinition(CUDRControlSet& set, const boost::python::dict& definition);
void ReadSampleValues(CUDRSample& sample, const boost::python::dict& values);
void ReadDFTModelDefinition(CUDRDFTModel& model, const boost::python::dict& values);
void ReadFloatList(const boost::python::object& list, std::vector<double>& out);
// Step 12 of the run: the first entry of the controls list into `main`, every later one into
// `further`.
void ReadScriptControls(const boost::python::object& controls, CUDRControlSet& main, CUDRControlSet& further);
