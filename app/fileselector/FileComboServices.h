#pragma once
// Fills what the editor framework's file combos ask of the shell: the file selector behind their
// browse entry, the library folders and the main frame's active document.
void InstallFileComboServices();
