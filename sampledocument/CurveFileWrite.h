#pragma once
// Writing a sample's curve files ("*.ALS", "*.THK"). The thickness curve needs a surface area
// from the surface kinds, which build above the sample document: they install its writer.

#include <functional>
#include <iosfwd>

class CFileSpec;
class CGasAdsSample;

// Writes `spec` through `write` beside it first and renames it over the old file, so that a
// failed write keeps what was there; false when any write, the close or the rename failed.
bool ReplaceFileByWriting(const CFileSpec& spec, const std::function<void(std::ostream&)>& write);
// `write` again after every failure while the user answers OK to question 1405 (the path
// shortened); false when the user cancels.
bool RetryCurveWrite(const CFileSpec& spec, const std::function<bool()>& write);

// Runs the thickness-curve save for `sample` into `target` (the surface-area choice, then the
// write); true when a curve was written. Without one installed a thickness curve is not saved.
using ThicknessCurveWriter = std::function<bool(const CGasAdsSample& sample, const CFileSpec& target)>;
void SetThicknessCurveWriter(ThicknessCurveWriter writer);
