/*
 * Gives language tests a world of their own: a temporary content folder, handler state set back to
 * empty, and a locale that selects no language. The usual order is to write and load a table,
 * start a handler if the test needs one, then create observers and read what they received.
 */
#pragma once
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/platform/ApplicationSetup.h>

#include "languages/LanguageHandler.h"
#include "languages/Observer.h"
#include "languages/TextReader.h"
#include "support/WorldFixture.h"

// Sets the locale variables the system language is read from, and puts them back.
class ScopedLocale {
 public:
  // The three variables are saved and cleared before LC_ALL is set, so no value from the machine
  // shows through. An unset variable is saved as nullopt, which keeps it apart from one that is
  // set but empty.
  explicit ScopedLocale(const char* locale) {
    for (const char* var : kVars) {
      const char* old = std::getenv(var);
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      ::unsetenv(var);
    }
    ::setenv("LC_ALL", locale, 1);
  }
  ~ScopedLocale() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        ::setenv(kVars[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(kVars[i]);
    }
  }

 private:
  // saved_ is filled in this order, and the destructor pairs the two by index.
  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

// Collects what the language handler sends it.
class RecordingObserver : public Observer {
  ENGINE_COMPONENT(RecordingObserver)
 public:
  std::vector<std::string> received;
  void OnLanguageChanged(const std::string& value) override { received.push_back(value); }
};

// A world with its content folder in a temporary directory and fresh language state.
class LocalizationTest : public testing_support::WorldTest {
 protected:
  static constexpr const char* kTwoLanguages = "Key\tEnglish\tFrench\nhello\tHello\tBonjour\nbye\tBye\tAu revoir\n";

  LocalizationTest() : oldContentPath_(engine::Application::contentPath()) {
    engine::ApplicationSetup::setContentPath(dir_.path().string());
    LanguageHandler::observers.clear();
    LanguageHandler::isSceneLoading = false;
  }
  // The body runs before dir_ is destroyed, so the content path has left the temporary folder by
  // then.
  ~LocalizationTest() override { engine::ApplicationSetup::setContentPath(oldContentPath_); }

  void WriteTable(const std::string& text, const std::string& name = "MultiLanguageData") {
    // Binary mode writes CR and LF as given. The temporary stream closes at the end of the
    // statement, so the file is complete before a reader opens it.
    std::ofstream(dir_.file(name + ".txt"), std::ios::binary) << text;
  }
  Localization::TextReader& LoadTable(const std::string& text) {
    // The file has to exist first, because the reader loads it as soon as it is added to an active
    // object.
    WriteTable(text);
    return engine::Object::Create("TextReader").AddComponent<Localization::TextReader>();
  }
  // A handler that has had its first frame.
  LanguageHandler& StartedHandler() {
    auto& handler = engine::Object::Create("LanguageHandler").AddComponent<LanguageHandler>();
    Frames(1);
    return handler;
  }
  RecordingObserver& NewObserver(const std::string& key, const std::string& name = "Label") {
    auto& obj = engine::Object::Create(name);
    // Inactive until the key is set, since enabling makes the observer look up its text.
    obj.SetActive(false);
    auto& observer = obj.AddComponent<RecordingObserver>();
    observer.key = key;
    obj.SetActive(true);
    return observer;
  }

  testing_support::TempDir dir_;

 private:
  std::string oldContentPath_;
  ScopedLocale neutralLocale_{"C.UTF-8"};  // no first-start choice unless a test asks for one
};
