#include "app/headless_verbs.h"

#include <QCoreApplication>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/game_dir.h"
#include "ini/ini_file.h"
#include "locate/game_search.h"
#include "settings/game_folder.h"
#include "settings/language_file.h"
#include "settings/languages.h"
#include "text/ascii_case.h"
#include "text/one_line.h"

namespace headless_verbs {
namespace {

using command_line::CommandLine;

// A reason on one line, whatever the paths or arguments in it hold.
void Complain(std::ostream& err, std::string_view what) {
    err << command_line::kProgramName << ": " << text::OneLine(what) << '\n';
}

// The game's bin folder: the one given, or the window's default.
std::string BinFolder(const CommandLine& commandLine) {
    return commandLine.gameDir ? game_dir::BinFolderOf(*commandLine.gameDir)
                               : settings::DefaultGameFolder();
}

// The value the read produces, or nothing where the window would show the not-found status.
std::optional<std::string> ReadFound(const std::string& binFolder) {
    std::string value = settings::ReadLanguage(binFolder);
    if (value == settings::kDefaultValue) {
        return std::nullopt;
    }
    return value;
}

// Why the read found no language: no file, a file that cannot be read, or no key in it.
std::string NotFoundReason(const std::string& binFolder) {
    const std::string path = settings::SettingsFilePath(binFolder);
    const auto resolved = ini::ResolveIgnoringCase(path);
    std::error_code error;
    if (!resolved || !std::filesystem::exists(*resolved, error)) {
        return "settings file not found: " + path;
    }
    if (!ini::ReadSettingsFile(path)) {
        return "cannot read the settings file " + path;
    }
    return std::string("no language in ") + path + " (key " + settings::kKey + " of section " +
           settings::kSection + ")";
}

// The language as the drop-down spells it, given in any case.
std::optional<std::string_view> ListSpelling(std::string_view language) {
    for (const std::string_view listed : settings::kLanguages) {
        if (text::EqualIgnoringAsciiCase(language, listed)) {
            return listed;
        }
    }
    return std::nullopt;
}

std::string LanguageChoices() {
    std::string choices;
    for (const std::string_view listed : settings::kLanguages) {
        choices += (choices.empty() ? "" : ", ") + std::string(listed);
    }
    return choices;
}

int Get(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    const std::string binFolder = BinFolder(commandLine);
    const std::optional<std::string> value = ReadFound(binFolder);
    if (!value) {
        Complain(err, NotFoundReason(binFolder));
        return command_line::kExitNotFound;
    }
    out << *value << '\n';
    return command_line::kExitOk;
}

int Set(const CommandLine& commandLine, std::ostream& err) {
    const std::optional<std::string_view> language = ListSpelling(commandLine.language);
    if (!language) {
        Complain(err, "unknown language '" + commandLine.language + "'; choose one of " +
                          LanguageChoices() + ".");
        err << command_line::TryHelpLine() << '\n';
        return command_line::kExitUsage;
    }
    // As the Save button does: write only where the read found the key, and only into a file
    // that still holds it when it is written.
    const std::string binFolder = BinFolder(commandLine);
    if (!ReadFound(binFolder)) {
        Complain(err, NotFoundReason(binFolder));
        return command_line::kExitNotFound;
    }
    const settings::WriteResult failure = settings::WriteLanguage(binFolder, *language);
    if (failure && failure->code == ini::WriteError::kNoKey) {
        Complain(err, NotFoundReason(binFolder));
        return command_line::kExitNotFound;
    }
    if (failure) {
        Complain(err,
                 "cannot write " + settings::SettingsFilePath(binFolder) + ": " + failure->reason);
        return command_line::kExitWriteFailed;
    }
    return command_line::kExitOk;
}

// One install a line: a newline or a tab in a path is escaped so that it can split nothing, and
// every other byte is the path's own, so that a script can open the folder printed.
int ListGames(std::ostream& out) {
    for (const locate::GameInstall& install :
         locate::FindGames(locate::SearchPlacesFromEnvironment())) {
        out << locate::OriginName(install.origin) << '\t'
            << text::OneLine(install.gameFolder.native()) << '\n';
    }
    return command_line::kExitOk;
}

}  // namespace

int Run(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    if (commandLine.error) {
        Complain(err, *commandLine.error);
        err << command_line::TryHelpLine() << '\n';
        return command_line::kExitUsage;
    }
    switch (commandLine.verb) {
        case command_line::Verb::Help:
            out << command_line::HelpText();
            return command_line::kExitOk;
        case command_line::Verb::Version:
            out << QCoreApplication::applicationName().toStdString() << ' '
                << QCoreApplication::applicationVersion().toStdString() << '\n';
            return command_line::kExitOk;
        case command_line::Verb::Get:
            return Get(commandLine, out, err);
        case command_line::Verb::Set:
            return Set(commandLine, err);
        case command_line::Verb::ListGames:
            return ListGames(out);
        case command_line::Verb::Window:
            break;
    }
    return command_line::kExitUsage;
}

int RunInProcess(int argc, char** argv, const CommandLine& commandLine) {
    const QCoreApplication application(argc, argv);
    return Run(commandLine, std::cout, std::cerr);
}

}  // namespace headless_verbs
