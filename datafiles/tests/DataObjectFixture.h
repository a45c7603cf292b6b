#pragma once
// A small data object (its body is one byte string) and a fixture with a fresh file manager,
// option registry and message log.

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/tests/SectionFixture.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"

class TestObject : public CCoordSubset {
public:
    TestObject(std::uint16_t id, const CFileSpec& spec, std::int32_t mode, std::int16_t dbFlag = 0)
        : CCoordSubset(spec, mode, dbFlag), id(id) {}
    TestObject(std::uint16_t id, CCoordSubset* parent) : CCoordSubset(parent), id(id) {}
    std::uint16_t GetSubsetId() const override { return id; }
    void Reset() override { body.clear(); }
    bool ReadBody(std::istream& in) override {
        std::uint32_t n = 0;
        return ReadLE(in, n) && ReadBytesBounded(in, n, body);
    }
    bool WriteBody(std::ostream& out) const override {
        if (failWrite) return false;
        WriteLE(out, static_cast<std::uint32_t>(body.size()));
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        return bool(out);
    }
    // Children are saved with their root, as documents do.
    int SaveToFile(CSubsetFile* file) override {
        int ok = CCoordSubset::SaveToFile(file);
        for (auto* child : GetChildren()) ok &= child->SaveToFile(file);
        return ok;
    }
    void OnFileOpened(CSubsetFile*) override {
        for (auto* child : GetChildren()) child->Reload();
    }

    std::uint16_t id;
    std::string body;
    bool failWrite = false;
};

class DataObjectTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        manager = CFileManager::CreateInstance(u"Dravelin");
        manager->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
    }
    void TearDown() override {
        CFileManager::DeleteInstance();
        ScratchFolder::TearDown();
    }
    // A document file holding the given sections (written by a plain container file), with the
    // file status attribute when one is given.
    std::filesystem::path MakeDocument(const std::string& name, std::initializer_list<std::pair<std::uint16_t, std::string>> sections,
                                       const char16_t* status = nullptr) {
        const auto p = dir / name;
        CSubsetFile f(Spec(p), Key(p), 2);
        for (auto& [id, body] : sections) {
            TestObject o(id, CFileSpec(), 0);
            o.body = body;
            EXPECT_TRUE(f.WriteSubset(o));
        }
        f.SetAttribute(0, u"Dravelin");
        if (status) f.SetAttribute(3, status);
        EXPECT_TRUE(f.WriteAttributes());
        return p;
    }

    ScopedSubsetOptionsRegistry options;
    ScopedMessageLog log;
    CFileManager* manager = nullptr;
};
