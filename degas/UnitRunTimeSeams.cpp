/*
 * Holds the one seam set shared process-wide, built on first use.
 */
#include "degas/UnitRunTimeSeams.h"

SUnitRunTimeSeams& UnitRunTimeSeams() {
    static SUnitRunTimeSeams seams;
    return seams;
}
