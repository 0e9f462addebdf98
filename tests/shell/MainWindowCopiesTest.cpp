// Two copies of the program on one data folder, each a main window: every step that reads, hands
// out or removes a species place works on the species file as it is now. A save writes the places
// the file has, a delete spares what the other window's job uses, and a species file that cannot
// be read is written over by neither; a manager showing after a refused delete starts afresh.

#include <gtest/gtest.h>

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "job/ListLookup.h"
#include "platform/TextIds.h"
#include "shell/MainWindowFixture.h"

namespace tranchex::test {
namespace {

using Kind = ScriptedPrompts::Kind;

// Every stock panel and part of a job file as a restart reads it with the species file on disk:
// its species name, or "Non spécifié".
std::vector<std::string> SavedSpecies(const std::filesystem::path& file,
                                      const std::vector<std::string>& onDisk) {
  JobState saved;
  LoadJobFile(saved, file);
  std::vector<std::string> names;
  const auto name = [&](std::int32_t species) {
    const std::string* n = SpeciesNameAt(onDisk, species);
    names.push_back(n != nullptr ? *n : std::string("Non spécifié"));
  };
  for (const Panneau_p& panel : saved.JobPanels) name(panel.Species);
  for (const TPiece& part : saved.JobParts) name(part.Species);
  return names;
}

// A job from another computer names place 4, past this folder's three species: it reads "Non
// spécifié". The other window adds Érable and Frêne, at places 3 and 4. This window then saves,
// by each of the three roads a save takes: the job is written with its places past what the file
// holds, and past every list it can hold, so reopened it still reads "Non spécifié", never
// Frêne, nor the names added after the save.
TEST_F(MainWindowTest, ASaveWritesThePlacesTheSpeciesFileHasNow) {
  enum class Road { Command, CloseQuestion, BeforeAnOpen };
  const struct {
    const char* what;
    Road road;
  } roads[] = {{"Enregistrer", Road::Command},
               {"Oui at the close's question", Road::CloseQuestion},
               {"the save before an open", Road::BeforeAnOpen}};
  for (const auto& c : roads) {
    SCOPED_TRACE(c.what);
    window.reset();
    prompts = ScriptedPrompts();
    settings = TestSettings();
    job = JobState{};
    StoreSpecies({"Chêne", "Hêtre", "Pin"});
    JobState elsewhere = GoodJob();
    UseSpecies(elsewhere, 4);
    const QString path = WriteJob("ailleurs.deb", elsewhere);
    const std::size_t records = elsewhere.JobPanels.size() + elsewhere.JobParts.size();
    const std::vector<std::string> none(records, "Non spécifié");
    Start(path);
    ASSERT_EQ(job.JobLoaded, 1);
    EXPECT_EQ(SavedSpecies(path.toStdString(), SpeciesOnDisk()), none);

    auto other = std::make_unique<OtherCopy>(Folder());
    AddSpeciesIn(*other->window, other->prompts, QStringLiteral("Érable"));
    AddSpeciesIn(*other->window, other->prompts, QStringLiteral("Frêne"));
    ASSERT_EQ(SpeciesOnDisk(),
              (std::vector<std::string>{"Chêne", "Hêtre", "Pin", "Érable", "Frêne"}));

    job.JobModified = 1;
    switch (c.road) {
      case Road::Command:
        Trigger("Enregistrer");
        break;
      case Road::CloseQuestion:
        prompts.answers = {PromptAnswer::Yes};
        EXPECT_TRUE(window->close());
        break;
      case Road::BeforeAnOpen:
        prompts.answers = {PromptAnswer::Yes};
        OpenByDialog(WriteJob("autre.deb", GoodJob()));
        break;
    }
    EXPECT_EQ(job.JobModified, 0);
    EXPECT_EQ(SavedSpecies(path.toStdString(), SpeciesOnDisk()), none);
    // The names added afterwards by either copy take none of the saved job's records.
    AddSpeciesIn(*other->window, other->prompts, QStringLiteral("Noyer"));
    AddSpeciesIn(*other->window, other->prompts, QStringLiteral("Orme"));
    ASSERT_EQ(SpeciesOnDisk().size(), 7u);
    EXPECT_EQ(SavedSpecies(path.toStdString(), SpeciesOnDisk()), none);
    other.reset();
  }
}

// A job open in one window uses Hêtre: the other window's manager deletes it in neither. Refused
// at the click when the job was open before the manager showed, and when the job is opened while
// the manager is showing, refused when the manager writes its deletes; the message says that the
// other window's job uses it. Once that window is gone, Hêtre can be deleted.
TEST_F(MainWindowTest, ASpeciesTheJobOpenInAnotherWindowUsesIsDeletedInNone) {
  const std::vector<std::string> stored = StoreSpecies({"Chêne", "Hêtre", "Pin"});
  JobState beech = GoodJob();
  UseSpecies(beech, 1);
  const QString beechJob = WriteJob("hetre.deb", beech);
  Start();
  OpenByDialog(beechJob);
  ASSERT_EQ(job.JobLoaded, 1);
  const std::vector<std::string> allBeech(job.JobParts.size(), "Hêtre");
  OtherCopy other(Folder());
  const QString inUseElsewhere = LanguageText(TextId::SpeciesForm::SpeciesInUseElsewhere);

  // Open before the manager showed: refused at the click.
  other.prompts = ScriptedPrompts();
  DeleteSpeciesIn(*other.window, other.prompts, QStringLiteral("Hêtre"));
  EXPECT_EQ(other.prompts.NoticeTexts(), QStringList{inUseElsewhere});
  EXPECT_EQ(SpeciesOnDisk(), stored);

  // The job emptied, the manager shows Hêtre free; the job is opened again meanwhile: refused
  // when the deletes are written. Pin, which no job uses, is deleted.
  prompts.answers = {PromptAnswer::Yes};
  Trigger("Supprimer");
  other.prompts = ScriptedPrompts();
  DeleteSpeciesIn(*other.window, other.prompts, QStringLiteral("Pin"));
  EXPECT_TRUE(other.prompts.NoticeTexts().isEmpty());
  DeleteSpeciesIn(*other.window, other.prompts, QStringLiteral("Hêtre"),
                  [&] { OpenByDialog(beechJob); });
  ASSERT_EQ(job.JobLoaded, 1);
  ASSERT_EQ(other.prompts.NoticeTexts().size(), 1);
  EXPECT_TRUE(other.prompts.NoticeTexts()[0].contains(QStringLiteral("« Hêtre »")));
  EXPECT_TRUE(other.prompts.NoticeTexts()[0].contains(inUseElsewhere));
  EXPECT_EQ(SpeciesOnDisk(), (std::vector<std::string>{"Chêne", "Hêtre", ""}));
  EXPECT_EQ(PartSpecies(job, settings), allBeech);

  // Saved, the job reads Hêtre after a restart. Once its window is gone, nothing holds Hêtre.
  Trigger("Enregistrer");
  EXPECT_EQ(PartSpecies(job, settings), allBeech);
  window.reset();
  EXPECT_EQ(SavedSpecies(beechJob.toStdString(), SpeciesOnDisk()),
            std::vector<std::string>(beech.JobPanels.size() + beech.JobParts.size(), "Hêtre"));
  other.prompts = ScriptedPrompts();
  DeleteSpeciesIn(*other.window, other.prompts, QStringLiteral("Hêtre"));
  EXPECT_TRUE(other.prompts.NoticeTexts().isEmpty());
  EXPECT_EQ(SpeciesOnDisk(), (std::vector<std::string>{"Chêne", "", ""}));
}

// A species file its reader refuses (past the 100,000 places it takes, which stops root too) is
// written over by neither window: both starts say the list could not be read, an addition in
// either is refused with the reason and the file's name, and the file stays as it was. A job
// is still saved as it stands.
TEST_F(MainWindowTest, ASpeciesFileThatCannotBeReadIsWrittenOverByNeither) {
  Settings stored;
  stored.SpeciesNames.assign(kMaxSpeciesPlaces + 1, "Orme");
  stored.SpeciesNames[0] = "Chêne";
  SaveSpeciesFile(dir.path(), stored);
  const std::filesystem::path file = dir.path() / kSpeciesFileName;
  const std::string before = ReadBytes(file);
  const QString path = WriteJob("chene.deb", GoodJob());
  Start(path);
  ASSERT_EQ(job.JobLoaded, 1);
  OtherCopy other(Folder());
  for (ScriptedPrompts* p : {&prompts, &other.prompts}) {
    const QStringList told = p->NoticeTexts().filter(QString::fromLatin1(kSpeciesFileName));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("ne peut pas être lue"))) << told[0].toStdString();
  }
  const std::vector<std::string> listBefore = settings.SpeciesNames;
  for (auto [w, p] :
       {std::pair{window.get(), &prompts}, std::pair{other.window.get(), &other.prompts}}) {
    *p = ScriptedPrompts();
    p->answers = {PromptAnswer::No};  // OK's question about the name left in the field
    AddSpeciesIn(*w, *p, QStringLiteral("Sapin"));
    ASSERT_EQ(p->NoticeTexts().size(), 1);
    EXPECT_TRUE(p->NoticeTexts()[0].contains(QString::fromStdString(file.string())))
        << p->NoticeTexts()[0].toStdString();
  }
  EXPECT_EQ(settings.SpeciesNames, listBefore);
  EXPECT_EQ(ReadBytes(file), before);

  job.JobModified = 1;
  prompts = ScriptedPrompts();
  Trigger("Enregistrer");
  EXPECT_EQ(job.JobModified, 0);
  JobState saved;
  LoadJobFile(saved, path.toStdString());
  for (const TPiece& part : saved.JobParts) EXPECT_EQ(part.Species, 0);
  EXPECT_EQ(ReadBytes(file), before);
}

// The manager's deletes that the species file refused (its lock a folder) are told once; the
// next showing starts with none of them, so closing it deletes nothing and says nothing.
TEST_F(MainWindowTest, AManagerShowingAfterARefusedDeleteStartsAfresh) {
  const std::vector<std::string> stored = StoreSpecies({"Chêne", "Hêtre"});
  Start();
  DeleteSpeciesIn(*window, prompts, QStringLiteral("Chêne"), [&] {
    std::filesystem::remove(dir.path() / kSpeciesLockFileName);
    std::filesystem::create_directory(dir.path() / kSpeciesLockFileName);
  });
  ASSERT_EQ(prompts.NoticeTexts().size(), 1);
  EXPECT_TRUE(prompts.NoticeTexts()[0].contains(QStringLiteral("« Chêne »")));
  std::filesystem::remove(dir.path() / kSpeciesLockFileName);

  prompts = ScriptedPrompts();
  prompts.modals.push_back([](QDialog& d) {
    auto& form = dynamic_cast<TFGestEssence&>(d);
    EXPECT_TRUE(form.DeletedPlaces.empty());
    form.BtnOK->click();
    return form.result();
  });
  Trigger("GestionnaireDesEssences");
  EXPECT_TRUE(prompts.NoticeTexts().isEmpty());
  EXPECT_EQ(SpeciesOnDisk(), stored);
}

}  // namespace
}  // namespace tranchex::test
