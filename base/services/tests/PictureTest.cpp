// Pictures shared between copies, their sizes, handles by type and drawing on a device context;
// block icons into image lists and bitmap files, with the placeholder for blocks without one.

#include "services/CPicture.h"
#include "services/ZBLKBMP.h"

#include "DataTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/DrawingFile.h"
#include "cad/ObjectPtr.h"
#include "gfx/BmpFile.h"
#include "gfx/Dib.h"
#include "gfx/PngFile.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Files.h"
#include "os/Resources.h"
#include "shared/HostSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// A 48 by 24 picture of one colour; its pixel vector holds exactly width times height entries, and
// 48 and 24 are the sizes the later Width, Height and drawing checks expect.
const gfx::Image kImage{48, 24, std::vector<gfx::Rgb>(48 * 24, gfx::Rgb{0, 128, 255})};

// Reads a whole file and returns its bytes for exact comparison; whether the read succeeded is not
// checked here.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::string bytes;
    os::readFile(path, bytes);
    return {bytes.begin(), bytes.end()};
}

// Every query on a picture never given one reports a fixed failure value: sizes 0 or -1, type 0,
// calls returning 0. GetHIMETRICSize overwrites the 7s with 0, GetPicture clears a handle that was
// set before, and no drawing call records anything on the device context.
TEST(CPictureTest, AnEmptyPictureAnswersWithItsFailureValues) {
    CPicture empty;
    ui::DeviceContext dc;
    gfx::BitmapHandle bitmap = gfx::makeHandle<gfx::Bitmap>(kImage);
    long width = 7, height = 7;
    empty.GetHIMETRICSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(empty.Width(), -1);
    EXPECT_EQ(empty.Height(), -1);
    EXPECT_EQ(empty.GetImageSize(), (ui::Size{0, 0}));
    EXPECT_EQ(empty.Type(), 0);
    EXPECT_EQ(empty.GetPicture(bitmap), 0);
    EXPECT_FALSE(bitmap);
    EXPECT_EQ(empty.GetBitmap(bitmap), 0);
    EXPECT_EQ(empty.Render(&dc, {0, 0, 10, 10}), 0);
    EXPECT_EQ(empty.Show(&dc, {0, 0, 10, 10}), 0);
    EXPECT_EQ(empty.Save("unused.bmp"), 0);
    EXPECT_TRUE(dc.operations().empty());
}

// The copy constructor and assignment both share one underlying handle, so first and third hand
// out the same one; freeing second and third drops only their own use, and first keeps its 48 by
// 24 bitmap of type 1.
TEST(CPictureTest, CopiesShareThePictureAndFreeingOneLeavesTheOthersUsable) {
    CPicture first;
    ASSERT_EQ(first.SetPicture(gfx::makeHandle<gfx::Bitmap>(kImage)), 1);
    CPicture second(first);
    CPicture third;
    third = second;
    gfx::BitmapHandle a, b;
    first.GetPicture(a);
    third.GetPicture(b);
    EXPECT_EQ(a, b);
    second.Free();
    third.Free();
    EXPECT_EQ(second.Width(), -1);
    EXPECT_EQ(first.Width(), 48);
    EXPECT_EQ(first.Height(), 24);
    EXPECT_EQ(first.Type(), 1);
}

// After an icon is set, giving type 3, a null bitmap handle is refused with 0 and the icon stays.
TEST(CPictureTest, HandlesAreGivenOnlyForTheirOwnTypeAndANullHandleKeepsThePicture) {
    CPicture picture;
    ASSERT_EQ(picture.SetPicture(gfx::makeHandle<gfx::Icon>(kImage)), 1);
    EXPECT_EQ(picture.SetPicture(gfx::BitmapHandle{}), 0);
    EXPECT_EQ(picture.Type(), 3);

    gfx::BitmapHandle bitmap = gfx::makeHandle<gfx::Bitmap>(kImage);
    // Asking for a bitmap while an icon is held returns 0 and empties the caller's handle rather
    // than leaving the old bitmap in it.
    EXPECT_EQ(picture.GetPicture(bitmap), 0);
    EXPECT_FALSE(bitmap);
    gfx::IconHandle icon;
    EXPECT_EQ(picture.GetPicture(icon), 1);
    EXPECT_EQ(icon->image.width, 48);

    // A metafile takes its size in HIMETRIC units of 0.01 mm: 2540 is 25.4 mm, one inch, giving 96
    // pixels, and 1270 gives 48.
    ASSERT_EQ(picture.SetPicture(gfx::makeHandle<gfx::Metafile>(kImage), 2540, 1270), 1);
    long width = 0, height = 0;
    picture.GetHIMETRICSize(width, height);
    EXPECT_EQ(width, 2540);
    EXPECT_EQ(picture.Width(), 96); // an inch
    EXPECT_EQ(picture.Height(), 48);
}

// Both drawing calls draw the whole picture into a rectangle and record one image operation each,
// carrying the picture's own pixels.
TEST(CPictureTest, RenderAndShowDrawTheWholePictureIntoTheirRectangles) {
    CPicture picture;
    picture.SetPicture(gfx::makeHandle<gfx::Bitmap>(kImage));
    ui::DeviceContext dc;
    // Without a device context nothing is drawn; an empty rectangle draws at the picture's own
    // size, from 0,0 to 48,24.
    EXPECT_EQ(picture.Render(nullptr, {}), 0);
    EXPECT_EQ(picture.Render(&dc, {}), 1);
    EXPECT_EQ(picture.Render(&dc, {5, 5, 15, 10}), 1);
    EXPECT_EQ(picture.Show(&dc, {1, 2, 3, 4}), 1);
    // This Show form places the picture at 10,20 with its size scaled by 2 and 3 and then widened
    // by 3,4: 48 times 2 plus 3 gives 99 and 24 times 3 plus 4 gives 76, so the right edge is 109
    // and the bottom 96.
    EXPECT_EQ(picture.Show(&dc, {10, 20}, {3, 4}, 2, 3), 1);
    const std::vector<ui::Rect> expected{
        {0, 0, 48, 24}, {5, 5, 15, 10}, {1, 2, 3, 4}, {10, 20, 10 + 96 + 3, 20 + 72 + 4}};
    ASSERT_EQ(dc.operations().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dc.operations()[i].kind, ui::DrawKind::Image);
        EXPECT_EQ(dc.operations()[i].rect, expected[i]);
        EXPECT_EQ(dc.operations()[i].image.pixels, kImage.pixels);
    }
}

// GetBitmap gives the caller a new bitmap with the same pixels, separate from the one the picture
// keeps, while GetPicture into a BitmapObject attaches the picture's own handle.
TEST(CPictureTest, GetBitmapMakesANewBitmapForTheCaller) {
    CPicture picture;
    picture.SetPicture(gfx::makeHandle<gfx::Bitmap>(kImage));
    gfx::BitmapObject object;
    ASSERT_EQ(picture.GetBitmap(object), 1);
    gfx::BitmapHandle own;
    picture.GetPicture(own);
    EXPECT_NE(object.handle(), own);
    EXPECT_EQ(object.handle()->image.pixels, kImage.pixels);
    gfx::BitmapObject attached;
    ASSERT_EQ(picture.GetPicture(attached), 1);
    EXPECT_EQ(attached.handle(), own);
}

// Each test gets its own temporary folder; file names a path inside it.
class PictureFilesTest : public ::testing::Test {
protected:
    std::string file(const char* name) const { return folder.file(name); }
    testsupport::TempFolder folder;
};

// Each loaded source is saved back byte for byte in the form it came in: a PNG file as PNG, a
// bitmap resource as BMP.
TEST_F(PictureFilesTest, LoadedFilesStreamsAndResourcesSaveInTheirOwnForm) {
    const std::string png = *gfx::writePng(kImage);
    ASSERT_TRUE(os::replaceFile(file("a.png"), png));
    CPicture picture;
    ASSERT_EQ(picture.Load(file("a.png")), 1);
    EXPECT_EQ(picture.Type(), 1);
    EXPECT_EQ(picture.Width(), 48);
    ASSERT_EQ(picture.Save(file("copy.png")), 1);
    EXPECT_EQ(bytesOf(file("copy.png")), std::vector<std::uint8_t>(png.begin(), png.end()));
    EXPECT_EQ(picture.Load(file("missing.png")), 0);
    EXPECT_EQ(picture.Width(), 48); // nothing was opened: the picture stays

    // Unlike a missing file, a stream that opens but holds no picture discards the current one, so
    // Width drops to -1.
    std::istringstream notAPicture("plain text");
    EXPECT_EQ(picture.Load(notAPicture), 0);
    EXPECT_EQ(picture.Width(), -1);

    const std::vector<std::uint8_t> bmp = *gfx::writeBmp(kImage);
    // The module is searched for resources only inside the ResourceScope; id 8 was never added and
    // fails, while id 7 holds the BMP bytes.
    os::ResourceModule& module = os::resourceModule("PictureTest.arx");
    module.add("IMAGE", 7, bmp);
    {
        os::ResourceScope scope(module);
        EXPECT_EQ(picture.Load(8), 0);
        ASSERT_EQ(picture.Load(7), 1);
    }
    ASSERT_EQ(picture.Save(file("copy.bmp")), 1);
    EXPECT_EQ(bytesOf(file("copy.bmp")), bmp);

    // A C file handle opened on the saved copy loads again, giving the 24-pixel height back.
    os::FileHandle handle = os::openFile(file("copy.bmp"), "rb");
    ASSERT_EQ(picture.Load(handle.get()), 1);
    EXPECT_EQ(picture.Height(), 24);
}

// Points the host's output folder at the temporary folder and opens a fresh document whose
// database the blocks go into; TearDown closes every open document, including any a test opened,
// and clears the output folder so no later test writes here.
class BlockIconTest : public PictureFilesTest {
protected:
    void SetUp() override {
        shared::HostSettings::instance().setOutputFolder(folder.path());
        db = cad::DocumentManager::instance().newDocument()->database();
    }
    void TearDown() override {
        for (cad::Document* document : cad::DocumentManager::instance().documents())
            cad::DocumentManager::instance().closeDocument(document);
        shared::HostSettings::instance().setOutputFolder({});
    }
    // Adds a named block record with the given preview bytes to the block table opened for write;
    // the table takes the record, which is closed after adding, and its id is returned for the
    // icon calls.
    cad::ObjectId addBlock(const std::string& name, std::vector<std::uint8_t> icon) {
        cad::ObjectPtr<cad::SymbolTable> table(db->blockTableId(), cad::OpenMode::ForWrite);
        auto* record = new cad::BlockTableRecord;
        record->setName(name);
        record->setPreviewIcon(std::move(icon));
        cad::ObjectId id;
        EXPECT_EQ(table->add(record, id), cad::Status::Ok);
        record->close();
        return id;
    }

    cad::Database* db = nullptr;
    // A 16 by 8 icon of one colour, the same size as the small image list below.
    const gfx::Image icon{16, 8, std::vector<gfx::Rgb>(16 * 8, gfx::Rgb{255, 0, 0})};
};

// A block with an icon adds that icon unchanged and returns true; a block with none still adds one
// image, the placeholder, sized to the list, and returns false.
TEST_F(BlockIconTest, AnIconIsAddedAsItselfAndABlockWithoutOneGetsThePlaceholder) {
    const cad::ObjectId withIcon = addBlock("A", *gfx::writePackedDib(icon, 4));
    const cad::ObjectId without = addBlock("B", {});
    ui::ImageList small;
    small.create(16, 8);
    EXPECT_TRUE(ZBLKBMP::AddPicRec(withIcon, small));
    ASSERT_EQ(small.count(), 1);
    EXPECT_EQ(small.image(0)->pixels, icon.pixels);

    ui::ImageList large;
    large.create(32, 32);
    EXPECT_FALSE(ZBLKBMP::AddPicRec(without, large));
    ASSERT_EQ(large.count(), 1);
    EXPECT_EQ(large.image(0)->width, 32);
    // The placeholder is read from the bitmap resources; the test expects a 4-bit image with three
    // colours.
    const auto placeholder = os::searchResource(os::kBitmapResource, trelmo::kBlkIconPlaceholderResource);
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(gfx::dibLayout(*placeholder)->bitsPerPixel, 4);
    EXPECT_EQ(gfx::dibLayout(*placeholder)->colorCount, 3u);

    // A record open for write elsewhere does not open again: nothing is added.
    cad::ObjectPtr<cad::BlockTableRecord> busy(withIcon, cad::OpenMode::ForWrite);
    // While busy holds the record open for write it cannot be opened again, so AddPicRec returns
    // false and the list keeps its one image.
    EXPECT_FALSE(ZBLKBMP::AddPicRec(withIcon, small));
    EXPECT_EQ(small.count(), 1);
}

// A preview whose header claims more colours than its data holds is rejected before its pixels are
// read.
TEST_F(BlockIconTest, AnIconWhoseColourCountExceedsItsDataIsRefusedNotReadPastItsEnd) {
    std::vector<std::uint8_t> broken = *gfx::writePackedDib(icon, 4);
    broken[32] = 0xFF; // claims 255 colours where one is stored
    const cad::ObjectId block = addBlock("broken", broken);
    ui::ImageList list;
    list.create(16, 8);
    // AddPicRec still returns true here but adds no image, and OutfileRec leaves no file behind.
    EXPECT_TRUE(ZBLKBMP::AddPicRec(block, list));
    EXPECT_EQ(list.count(), 0);
    ZBLKBMP::OutfileRec(block, file("broken.bmp"));
    EXPECT_FALSE(std::filesystem::exists(file("broken.bmp")));
}

// OutfileRec writes the preview as a BMP file whose pixels read back equal to the icon; a block
// without a preview gets no file.
TEST_F(BlockIconTest, AnIconIsWrittenAsABitmapFileThatReadsBackEqual) {
    const cad::ObjectId block = addBlock("A", *gfx::writePackedDib(icon, 8));
    ZBLKBMP::OutfileRec(block, file("a.bmp"));
    const auto back = gfx::readBmp(bytesOf(file("a.bmp")));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, icon.pixels);
    ZBLKBMP::OutfileRec(addBlock("none", {}), file("none.bmp"));
    EXPECT_FALSE(std::filesystem::exists(file("none.bmp")));
}

// testallbmp writes one file per block with a preview into the output folder, named after the
// block plus .bmp: ".." becomes "...bmp" inside the folder, and the block without a preview gets
// none.
TEST_F(BlockIconTest, EveryNamedBlockWithAnIconIsWrittenInsideTheOutputFolder) {
    addBlock("泵", *gfx::writePackedDib(icon, 4));
    addBlock("..", *gfx::writePackedDib(icon, 24));
    addBlock("none", {});
    // A drawing made elsewhere may carry names the host would refuse: one with separators.
    addBlock("zQQQQz", *gfx::writePackedDib(icon, 24));
    const std::string drawing = folder.file("in/d.dwg");
    std::filesystem::create_directory(folder.file("in"));
    ASSERT_EQ(db->saveAs(drawing), cad::Status::Ok);
    std::string bytes;
    ASSERT_TRUE(os::readFile(drawing, bytes));
    // The name is patched in the saved drawing with a string of the same length, six bytes, so
    // nothing after it moves; reseal must succeed before the drawing is written back and opened as
    // a second document.
    bytes.replace(bytes.find("zQQQQz"), 6, "z/../z");
    ASSERT_TRUE(cad::DrawingFileWriter::reseal(bytes));
    ASSERT_TRUE(os::replaceFile(drawing, bytes));
    ASSERT_EQ(cad::DocumentManager::instance().openDocument(drawing), cad::Status::Ok);
    // The source folder is removed so the listing below sees only what testallbmp writes.
    std::filesystem::remove_all(folder.file("in"));

    ZBLKBMP::testallbmp();
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        written.push_back(entry.path().lexically_relative(folder.path()).string());
    std::sort(written.begin(), written.end());
    // The separators in "z/../z" become underscores, giving "z_.._z.bmp" in the folder itself
    // rather than a path that climbs out of it.
    EXPECT_EQ(written, (std::vector<std::string>{"...bmp", "z_.._z.bmp", "泵.bmp"}));
    EXPECT_EQ(gfx::readBmp(bytesOf(file("泵.bmp")))->pixels, icon.pixels);
}

} // namespace
