// A drawing file of an older format version opens, each record read as that version wrote it: its
// entities keep what they had and have none of what later versions added; saved again, it is of the
// current version and keeps what was added to it since.
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cad;

// A drawing saved in format version 4 (before entities kept a true colour and a transparency), read
// from a DXF file of a red line, a circle, a text, a reference to the block "MARK" of one line, and an
// ellipse, a kind the platform lacks (kept as a placeholder).
constexpr const char* kVersion4Drawing =
    "434144504457473104000000410300031d0c01010c01020c01030c01040c01080c01050c01060c01070c01090c010a0c"
    "010e0c010f0c010c080000000600060006000600060006000600060003002901000a426c6f636b5461626c6505544142"
    "4c45000c00000c03000300030003030c03100c03110c03162301010a4c617965725461626c65055441424c45000c0000"
    "0c03000300030003010c030e2701020e546578745374796c655461626c65055441424c45000c00000c03000300030003"
    "010c030f2c01030d4c696e65747970655461626c65055441424c45000c00000c03000300030003030c030b0c030c0c03"
    "0d1f010409566965775461626c65055441424c45000c00000c03000300030003001e0105085563735461626c65055441"
    "424c45000c00000c03000300030003002601060d56696577706f72745461626c65055441424c45000c00000c03000300"
    "030003010c03142401070b5265674170705461626c65055441424c45000c00000c03000300030003010c03122601080d"
    "44696d5374796c655461626c65055441424c45000c00000c03000300030003010c03133401090a44696374696f6e6172"
    "790a44494354494f4e415259000c00000c0300030003000301060a414341445f47524f55500c031534010a134c696e65"
    "747970655461626c655265636f7264054c54595045000c00040c03000300030006074279426c6f636b0600030019010a"
    "0c00040c030003000300060742794c617965720600030026010a0c00040c030003000300060a436f6e74696e756f7573"
    "060a536f6c6964206c696e65030036010b104c617965725461626c655265636f7264054c41594552000c00020c030003"
    "000300060130010e0400040004000c010d0105040157010c14546578745374796c655461626c655265636f7264055354"
    "594c45000c00030c03000300030006085374616e64617264040004000500050405000603747874060006000400040001"
    "0001000501000000000000044052010d10426c6f636b5461626c655265636f72640c424c4f434b5f5245434f5244000c"
    "00010c030003000300060c2a4d6f64656c5f53706163650800000006000b0003050c03180c03190c031a0c031b0c031c"
    "24010d0c00010c030003000300060c2a50617065725f53706163650800000006000b0003002b010e1152656741707054"
    "61626c655265636f7264054150504944000c00080c03000300030006044143414434010f1344696d5374796c65546162"
    "6c655265636f72640844494d5354594c45000c00090c03000300030006085374616e646172643001101356696577706f"
    "72745461626c655265636f72640556504f5254000c00070c03000300030006072a4163746976650e01090c000a0c0300"
    "0300030003001f010d0c00010c03000300030006044d41524b0800000006000b0003010c0317340111044c696e65044c"
    "494e45010c00160c0300030003000c010e0c010c01800401010504040105000800000008040000090000042801110c00"
    "100c0300030003000c010e0c010c0102010105040401050008000000082800000900000436011206436972636c650643"
    "4952434c45010c00100c0300030003000c010e0c010c0180040101050404010500081414000508090000045001130454"
    "6578740454455854010c00100c0300030003000c010e0c010c0180040101050404010500080000000501000000000000"
    "044006036f6c640500050405000c010f0100080000000900000401004501140e426c6f636b5265666572656e63650649"
    "4e53455254010c00100c0300030003000c010e0c010c0180040101050404010c0116085000000a040404050009000004"
    "03009201011507454c4c4950534507454c4c495053450365040108010000000000000c4001000000000000e0bf000801"
    "0000000000803e4001000000000000e03f00030801010c001c01000607454c4c495053450194050c0010010a06023143"
    "011006013001140878000001160810000001500501000000000000e03f0c00100c0300030003000c010e0c010c018004"
    "010105040401001c0000002af7554743414450454e4421";

// Turns each pair of hex digits into one byte, in order, so "ff00" gives the bytes 255 and 0. The
// loop needs two characters left, so a trailing odd digit is dropped.
std::string bytesOf(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Holds what the test compares of each entity. The defaulted == takes all three fields, so a
// comparison of vectors fails on a wrong kind name, colour index or appearance, and on any change
// in order or count.
struct Seen {
    std::string dxfName;
    int color;
    EntityAppearance appearance;
    bool operator==(const Seen&) const = default;
};

// Lists model space in the order entityIds() gives, opening each entity for read only for one pass
// of the loop. The test indexes this order: 2 is the text and 4 the ellipse.
std::vector<Seen> modelSpace(Database& db) {
    std::vector<Seen> seen;
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    for (const ObjectId id : space->entityIds()) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        seen.push_back({entity->dxfName(), entity->colorIndex(), entity->appearance()});
    }
    return seen;
}

TEST(OlderDrawingFile, AVersion4DrawingOpensAndSavesAsTheCurrentVersion) {
    const testsupport::TempFolder folder;
    const std::string path = folder.write("old.dwg", bytesOf(kVersion4Drawing));
    // Byte 8 holds the format version, as the check after the save also shows. Checking it first
    // makes sure the drawing under test really is a version 4 one before it is read.
    ASSERT_EQ(folder.read("old.dwg")[8], 4);
    Database old(false);
    ASSERT_EQ(old.readDwgFile(path), Status::Ok);
    const std::vector<Seen> read = modelSpace(old);
    // Read as version 4, every entity has the default appearance. The colour indices the file held
    // stay: 1 on the line and by layer on the rest.
    EXPECT_EQ(read, (std::vector<Seen>{{"LINE", 1, {}},
                                       {"CIRCLE", kColorByLayer, {}},
                                       {"TEXT", kColorByLayer, {}},
                                       {"INSERT", kColorByLayer, {}},
                                       {"ELLIPSE", kColorByLayer, {}}}));

    // The text, and the ellipse's placeholder as any entity, take a true colour and a transparency.
    const EntityAppearance look{0x00FF8000, 0x0200007F};
    {
        // The braces close model space again before the save. The two entities are opened for
        // write while model space is open only for read.
        ObjectPtr<BlockTableRecord> space(old.modelSpaceId(), OpenMode::ForRead);
        // Indices 2 and 4 are the text and the ellipse, as the list read above shows. Setting the
        // appearance must succeed on the placeholder as it does on a known kind.
        for (const ObjectId id : {space->entityIds()[2], space->entityIds()[4]})
            ASSERT_EQ(ObjectPtr<Entity>(id, OpenMode::ForWrite)->setAppearance(look), Status::Ok);
    }
    const std::string again = folder / "again.dwg";
    // The database was read from version 4, but it is saved in the current format, not in the one
    // it was read in.
    ASSERT_EQ(old.saveAs(again), Status::Ok);
    // read() returns chars, so the version constant is cast to char before it is compared with
    // byte 8.
    EXPECT_EQ(folder.read("again.dwg")[8], static_cast<char>(kDrawingFormatVersion));
    Database reopened(false);
    ASSERT_EQ(reopened.readDwgFile(again), Status::Ok);
    // After the reopen, only the two entities given the look carry it and the others keep the
    // default. So the appearance is written per entity, and the ellipse's placeholder keeps it
    // through the save.
    EXPECT_EQ(modelSpace(reopened), (std::vector<Seen>{{"LINE", 1, {}},
                                                       {"CIRCLE", kColorByLayer, {}},
                                                       {"TEXT", kColorByLayer, look},
                                                       {"INSERT", kColorByLayer, {}},
                                                       {"ELLIPSE", kColorByLayer, look}}));
}

} // namespace
