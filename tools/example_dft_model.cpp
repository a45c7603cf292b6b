// Writes the illustrative DFT model file (MakeIllustrativeDFTModel: a macroscopic model for
// nitrogen at 77 K in cylindrical pores, not a density-functional kernel).
//
//     example_dft_model OUTPUT
#include "foundation/CStr.h"
#include "reporttypes/dft/models/IllustrativeDFTModel.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: example_dft_model OUTPUT\n");
        return 2;
    }
    if (!WriteIllustrativeDFTModel(CStr::FromUtf8(argv[1]))) {
        std::fprintf(stderr, "example_dft_model: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
