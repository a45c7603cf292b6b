#pragma once
// An adsorptive library in the sandbox: a desktop whose shell libraries are text files listing
// their folders one a line, and helpers that write adsorptive documents into those folders.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/tests/AdsorptiveFixture.h"
#include "app/fileselector/LibraryFolders.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TextFileLibraries : public IShellLibraries {
public:
    bool IsLibrary(const CFileSpec& file) override { return file.Exists(); }
    int GetFolders(const CFileSpec& library, std::vector<CFileSpec>& folders) override
    {
        std::ifstream in(library.GetFullPath().ToUtf8());
        for (std::string line; std::getline(in, line);) {
            if (!std::filesystem::is_directory(line)) continue;
            CFileSpec folder;
            folder.SetFolderPath(CStr::FromUtf8(line + "/"));
            folders.push_back(folder);
        }
        return 0;
    }
    int GetDefaultSaveFolder(const CFileSpec&, CFileSpec&) override { return 1; }
    int ShowManageDialog(ui::Window*, const CFileSpec&) override { return 1; }
};

class AdsorptiveLibraryFixture : public AdsorptiveFixture {
protected:
    void SetUp() override
    {
        AdsorptiveFixture::SetUp();
        ResetShellLibraries();
    }
    void TearDown() override
    {
        ResetShellLibraries();
        if (installed) InstallShellLibraries(previous);
        AdsorptiveFixture::TearDown();
    }
    // The adsorptive library made of these folders (under the sandbox), in this order.
    void UseLibrary(const std::vector<std::string>& folders)
    {
        std::ofstream out(root_ / "ini" / "Libraries" / "Adsorptive Properties.library-ms");
        for (const std::string& folder : folders) {
            std::filesystem::create_directories(root_ / folder);
            out << (root_ / folder).string() << "\n";
        }
        out.close();
        previous = InstallShellLibraries(&desktop);
        installed = true;
        SetUpShellLibraries({0}, true);
    }
    // An adsorptive document with these names (and molecular weight) at folder/file.
    void WriteGas(const std::string& folder, const std::string& file, const CStr& name, const CStr& shortName,
                  double molecularWeight = 28.0134)
    {
        CGasAdsAdsorptiveData doc(Spec(root_ / folder / file), VHI_EXCLUSIVE, 320, u"N2");
        doc.SetName(name);
        doc.SetSecondName(shortName);
        doc.SetMolecularWeight(molecularWeight);
        doc.GetData().HardSphereDiameter = 9.99;
        ASSERT_EQ(doc.SaveAs(CFileSpec()), 1) << file;
    }

    TextFileLibraries desktop;
    IShellLibraries* previous = nullptr;
    bool installed = false;
};
