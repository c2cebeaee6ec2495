/*
 * Checks web::LocalStorageSettings against the page storage. A value read back within a visit also
 * comes back, through storage, in a later instance. The page's defaults replace the caller's
 * fallback for the keys they name. A storage that is off or full keeps values in memory and says
 * so. Every read passes a fallback, which comes back for any key nothing has stored. Storage
 * trouble shows in two ways: loaded() at construction, and takeSaveFailure() after a refused
 * write. The last two tests pin which way each case uses.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/web/local_storage_settings.h"
#include "platform/web/page_storage.h"

namespace tinselor {
namespace {

const char* const App = "Quillmoor, QM";
const std::map<std::string, std::string> PageDefaults{{"server", "https://games.example"}};

class LocalStorageSettingsTest : public ::testing::Test {
protected:
    // Built before each test body, so every test starts with empty storage, no quota and storage
    // switched on.
    testing::PageStorage storage;
};

TEST_F(LocalStorageSettingsTest, AValueWrittenIsThereAtTheNextVisit) {
    {
        // The braces end this instance before the next is built, so the later reads can only come
        // from storage.
        web::LocalStorageSettings visit(PageDefaults);
        EXPECT_EQ(visit.loaded(), SettingsLoad::Whole);
        visit.write(App, "Tinselor", "username", "Zoë");
        visit.write(App, "Tinselor", "speechvol", "-400");
        EXPECT_EQ(visit.read(App, "Tinselor", "username", "nono"), "Zoë");
    }
    web::LocalStorageSettings next(PageDefaults);
    EXPECT_EQ(next.read(App, "Tinselor", "username", "nono"), "Zoë");
    EXPECT_EQ(next.read(App, "Tinselor", "speechvol", "0"), "-400");
    // Sections and applications are apart.
    EXPECT_EQ(next.read(App, "Other", "username", "nono"), "nono");
    EXPECT_EQ(next.read("Another, AN", "Tinselor", "username", "nono"), "nono");
}

// A key in PageDefaults overrides the fallback the game passes; a key it lacks, such as bvol,
// still gets the game's fallback.
TEST_F(LocalStorageSettingsTest, ThePagesOwnDefaultStandsInForTheGamesUntilAValueIsStored) {
    web::LocalStorageSettings settings(PageDefaults);
    EXPECT_EQ(settings.read(App, "Tinselor", "server", "http://localhost:8080"), "https://games.example");
    EXPECT_EQ(settings.read(App, "Tinselor", "bvol", "0"), "0");
    settings.write(App, "Tinselor", "server", "https://scores.example");
    EXPECT_EQ(settings.read(App, "Tinselor", "server", "http://localhost:8080"), "https://scores.example");
}

TEST_F(LocalStorageSettingsTest, WithoutStorageTheValuesLastForThisVisitAndTheGameIsTold) {
    testing::PageStorage::turnOff();
    web::LocalStorageSettings settings(PageDefaults);
    EXPECT_EQ(settings.loaded(), SettingsLoad::Unsavable);
    settings.write(App, "Tinselor", "username", "Ann");
    EXPECT_EQ(settings.read(App, "Tinselor", "username", "nono"), "Ann");
}

TEST_F(LocalStorageSettingsTest, AValueTheFullStorageRefusedStillHoldsForThisVisitAndIsToldOnce) {
    web::LocalStorageSettings settings(PageDefaults);
    settings.write(App, "Tinselor", "bvol", "-200");
    EXPECT_FALSE(settings.takeSaveFailure());
    // With a quota of ten characters the next write is refused: this instance keeps -800 in memory
    // while storage keeps -200, which a new instance then reads.
    testing::PageStorage::setQuotaCharacters(10);
    settings.write(App, "Tinselor", "bvol", "-800");
    EXPECT_EQ(settings.read(App, "Tinselor", "bvol", "0"), "-800");
    EXPECT_TRUE(settings.takeSaveFailure());
    EXPECT_FALSE(settings.takeSaveFailure()) << "told twice";
    web::LocalStorageSettings next(PageDefaults);
    EXPECT_EQ(next.read(App, "Tinselor", "bvol", "0"), "-200");
}

TEST_F(LocalStorageSettingsTest, StorageTurnedOffIsToldAtTheStartNotAtEveryWrite) {
    testing::PageStorage::turnOff();
    web::LocalStorageSettings settings(PageDefaults);
    settings.write(App, "Tinselor", "bvol", "-800");
    // Storage that is off from the start is reported once through loaded(), so a write afterwards
    // records no save failure.
    EXPECT_FALSE(settings.takeSaveFailure());
}

}  // namespace
}  // namespace tinselor
