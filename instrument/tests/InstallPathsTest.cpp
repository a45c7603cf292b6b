/*
 * Tests the search for installed programs in the registry and the choice of a free unit address
 * from their ini files. The fixture writes small registry and ini files, FindInstallPath turns
 * them into a list of ini files, and PickFreeUnitAddress reads the used addresses out of such a
 * list, so the files have to be written first. The two IPv4 conversions are tested on their own,
 * parsing against fixed numbers and formatting against Python's ipaddress module.
 */
#include "datafiles/tests/DefaultsFixture.h"

#include "instrument/CInitStartupType.h"
#include "instrument/InstallPaths.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

class InstallPathsTest : public DefaultsFixture {
protected:
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
        std::ofstream(Path(relative)) << text;
    }
    // Keeps the order and the duplicates that FindInstallPath returns, as both are part of what is
    // checked.
    std::vector<std::string> Found() {
        std::vector<std::string> paths;
        for (const CFileSpec& spec : FindInstallPath()) paths.push_back(spec.GetFullPath().ToUtf8());
        return paths;
    }
    // Three installations: "a" recorded in both classes roots, "b" in the machine's software
    // key, "c" recorded without its .INI file.
    void ThreeInstallations() {
        Write("a/dravelin.ini", "[private]\nPCIP=192.168.77.1\nUnits=1\n[Unit 1]\nTCPAddr=192.168.77.3\n"
                                "[Unit 2]\nTCPAddr=192.168.77.5\n[Dravelin 4]\nTCPAddr=192.168.77.2\n"
                                "[Dravelin 5]\nTCPAddr=192.168.77.4\n");
        Write("b/Other.ini", "[private]\nPCIP=10.1.1.7\n[Dravelin 1]\nTCPAddr=192.168.77.6\n");
        Write("user.reg", "[SOFTWARE\\Classes\\Varnholtronic\\412\\path]\n@=\"" + Path("a/dravelin") + "\"\n");
        // The user's classes key overrides the machine's of the same name.
        Write("machine.reg", "[SOFTWARE\\Classes\\Varnholtronic\\412\\path]\n@=\"" + Path("b/Other") + "\"\n"
                             "[SOFTWARE\\Classes\\Varnholtronic\\Gone\\path]\n@=\"" + Path("c/gone") + "\"\n"
                             "[SOFTWARE\\Varnholtronic\\Other]\nvApp=Other\nvPath=" + Path("b") + "\n"
                             "[SOFTWARE\\Varnholtronic\\Dravelin]\nvApp=dravelin\nvPath=" + Path("a") + "\n"
                             "[SOFTWARE\\Varnholtronic\\NoApp]\nvPath=" + Path("b") + "\n");
    }
};

TEST_F(InstallPathsTest, ThreeInstallationsOneTwiceOneWithoutItsIni) {
    ThreeInstallations();
    // The first entry comes from classes key 412, where the user's value hides the machine's. Gone
    // drops out because c/gone.ini does not exist. The software keys add Other and then Dravelin,
    // which names a/dravelin.ini a second time; NoApp has no vApp and is skipped.
    const std::vector<std::string> expected = {Path("a/dravelin.ini"), Path("b/Other.ini"), Path("a/dravelin.ini")};
    EXPECT_EQ(Found(), expected);
}

TEST_F(InstallPathsTest, FreeAddressesSkipEveryUsedOneAndTheNetworksEdges) {
    ThreeInstallations();
    const std::vector<CFileSpec> list = FindInstallPath();
    // .2 is a type-1 unit (section 4 always counts), .3 a type-0 unit within "Units" = 1; .4
    // (section 5) and .5 (unit 2 beyond the count) are not looked at; .6 another installation's.
    EXPECT_EQ(PickFreeUnitAddress(list, u"192.168.77.1").ToUtf8(), "192.168.77.4");
    EXPECT_EQ(PickFreeUnitAddress(list, u"10.1.1.200").ToUtf8(), "10.1.1.2");
    EXPECT_EQ(PickFreeUnitAddress({}, u"0.0.0.0").ToUtf8(), "0.0.0.2");
    EXPECT_EQ(PickFreeUnitAddress({}, u"10.1.2").ToUtf8(), "");
    // A network whose hosts 2 to 253 are all taken.
    std::vector<CFileSpec> crowded;
    // Each file takes ten hosts, four in Dravelin sections and six in Unit sections. File 0 holds
    // 2 to 5 and 6 to 11; file 25 begins at 252, so its hosts past 253 are left out.
    for (int file = 0; file < 26; ++file) {
        std::ostringstream ini;
        for (int n = 1; n <= 4; ++n) {
            const int host = 2 + file * 10 + n - 1;
            if (host <= 253) ini << "[Dravelin " << n << "]\nTCPAddr=10.0.0." << host << "\n";
        }
        // Units has to cover the six sections, because units beyond the count are not looked at
        // and their hosts would seem free.
        ini << "[private]\nUnits=6\n";
        for (int n = 1; n <= 6; ++n) {
            const int host = 2 + file * 10 + 4 + n - 1;
            if (host <= 253) ini << "[Unit " << n << "]\nTCPAddr=10.0.0." << host << "\n";
        }
        Write("crowd/" + std::to_string(file) + ".ini", ini.str());
        crowded.emplace_back(CStr::FromUtf8(Path("crowd/" + std::to_string(file) + ".ini")));
    }
    // 254 is unused here, yet the result is empty: the search does not go past 253. The
    // neighbouring network 10.0.1 is unaffected and starts at 2 again.
    EXPECT_EQ(PickFreeUnitAddress(crowded, u"10.0.0.1").ToUtf8(), "");
    EXPECT_EQ(PickFreeUnitAddress(crowded, u"10.0.1.1").ToUtf8(), "10.0.1.2");
}

TEST_F(InstallPathsTest, ParseIPv4TakesSignsAndLargePartsButExactlyFourWholeNumbers) {
    struct Case {
        const char16_t* text;
        bool ok;
        std::uint32_t address;
    };
    const Case cases[] = {
        {u"192.168.77.101", true, 0xC0A84D65u},
        {u"1.2.3.256", true, 16'909'312u},
        {u"1.2.4.0", true, 16'909'312u},
        {u"+1.2.3.-1", true, 0x010202FFu},
        {u"0.0.0.0", true, 0u},
        {u"10.1.2", false, 0},
        {u"10.1.2.3.4", false, 0},
        {u"1.2.3.", false, 0},
        {u"1.2..3", false, 0},
        {u"1.2.3.4 ", false, 0},
        {u"1.2.3.0x4", false, 0},
        {u"1.2.3.+", false, 0},
        {u"", false, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t address = 0;
        EXPECT_EQ(ParseIPv4(CStr(c.text), address), c.ok) << CStr(c.text).ToUtf8();
        if (c.ok) {
            EXPECT_EQ(address, c.address) << CStr(c.text).ToUtf8();
        }
    }
}

TEST_F(InstallPathsTest, FormatIPv4AgreesWithPython) {
    const std::uint32_t numbers[] = {0u, 1u, 0xC0A84D65u, 0xFFFFFFFFu, 0x7F000001u, 16'909'312u, 0x80000000u};
    std::string command = std::string(DRAVELIN_PYTHON) + " -c \"import ipaddress,sys; print(' '.join(str(ipaddress.IPv4Address(int(a))) for a in sys.argv[1:]))\"";
    for (std::uint32_t n : numbers) command += " " + std::to_string(n);
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Seven addresses of at most 15 characters with their separators need no more than 112 bytes.
    char buffer[512] = {};
    const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    ::pclose(pipe);
    std::istringstream python(std::string(buffer, read));
    for (std::uint32_t n : numbers) {
        std::string expected;
        // If Python printed nothing, expected stays empty and the comparison fails instead of
        // passing unnoticed.
        python >> expected;
        EXPECT_EQ(FormatIPv4(n).ToUtf8(), expected) << n;
    }
}

} // namespace
