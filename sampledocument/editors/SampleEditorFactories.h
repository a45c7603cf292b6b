#pragma once
// Installs the makers of the sample tube's and the sample information's editors into their
// sections (which live below the editors); the sample file's factory registration calls it.

void InstallSampleSectionEditorFactories();
