#pragma once
// The local adsorptive combos load a chosen "*.ADP" file through this: the file opened as an
// adsorptive document (type 320, default "N2"), its record copied into the local copy.
void InstallLocalAdsorptiveLoader();
