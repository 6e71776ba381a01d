// The command line is read, and its help and JSON written, as Qt's QCommandLineParser and
// QJsonDocument did in the program's earlier versions, which scripts were written against: the
// same options found, values and other arguments for every short command line made of a set of
// telling arguments, and the same bytes for the help's options and for a JSON document.
#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <string>
#include <vector>

#include "app/help_text.h"
#include "app/json_writer.h"
#include "app/option_parser.h"
#include "app/option_table.h"

namespace {

using command_line::Option;
using command_line::ParsedArguments;

// Latin-1 turns each byte into one character, which is right for the ASCII tokens below but would
// not read UTF-8.
QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt's parser over the same table.
struct QtParser {
    QtParser() {
        for (const Option& option : command_line::Options()) {
            QStringList names;
            if (!option.letter.empty()) {
                names << Text(option.letter);
            }
            // The long name goes in last, where SameOptionsValuesAndArguments fetches it with
            // names().back().
            names << Text(option.name);
            // An empty value name makes a QCommandLineOption a plain flag; any other makes it take
            // a value.
            options.emplace_back(names, Text(option.description), Text(option.valueName));
            parser.addOption(options.back());
        }
    }
    std::vector<QCommandLineOption> options;
    QCommandLineParser parser;
};

QStringList QtStrings(const std::vector<std::string>& strings) {
    QStringList list;
    for (const std::string& string : strings) {
        list << Text(string);
    }
    return list;
}

// Every command line of up to three of these arguments.
std::vector<std::vector<std::string>> ShortCommandLines() {
    // The 24 tokens give 1 + 24 + 576 + 13,824 = 14,425 lines; one more token would add 1,851.
    const std::vector<std::string> tokens = {
        "--get", "--set",   "German",     "-v", "-vx", "-v=1", "-hV",          "--game-dir",
        "g",     "--game=", "--json",     "-",  "--",  "",     "--frob",       "--get=1",
        "--h",   "--V=",    "--no-music", "-x", "=",   "--=",  "--set=French", "---get",
    };
    std::vector<std::vector<std::string>> lines = {{}};
    for (std::size_t length = 1, begin = 0; length <= 3; ++length) {
        // begin and end frame the lines of the previous length, the only ones to extend: 0 to 1,
        // then 1 to 25, then 25 to 601. end is taken before the loop because lines grows inside
        // it.
        const std::size_t end = lines.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (const std::string& token : tokens) {
                // lines is indexed anew on each turn, since push_back may move the elements and
                // leave a held reference dangling.
                lines.push_back(lines[i]);
                lines.back().push_back(token);
            }
        }
        begin = end;
    }
    return lines;
}

TEST(CommandLineAsQtReadIt, SameOptionsValuesAndArguments) {
    for (std::vector<std::string> arguments : ShortCommandLines()) {
        // Qt's parse skips the first argument as the program name, so without one the first token
        // would go untested.
        arguments.insert(arguments.begin(), "ostrevane-language");
        QtParser qt;
        const bool qtRead = qt.parser.parse(QtStrings(arguments));
        const ParsedArguments ours(command_line::Options(), arguments);
        std::string line;
        for (const std::string& argument : arguments) {
            line += "[" + argument + "]";
        }
        // ASSERT ends the test at the first line that differs, rather than reporting thousands.
        // Only whether a line is refused is compared, not the message, and a refused line is not
        // looked at further.
        ASSERT_EQ(!ours.Fault(), qtRead) << line;
        if (!qtRead) {
            continue;
        }
        QStringList names;
        for (const command_line::FoundOption& found : ours.Found()) {
            names << Text(found.name);
        }
        // optionNames lists names as typed, without dashes, in order and with repeats, so --h must
        // come out as h and not as the long name.
        ASSERT_EQ(names, qt.parser.optionNames()) << line;
        ASSERT_EQ(QtStrings(ours.Positional()), qt.parser.positionalArguments()) << line;
        for (const QCommandLineOption& option : qt.options) {
            const std::string name = option.names().back().toStdString();
            ASSERT_EQ(QtStrings(ours.Values(name)), qt.parser.values(option)) << line << name;
        }
    }
}

TEST(CommandLineAsQtReadIt, SameOptionsInTheHelp) {
    const QtParser qt;
    const QString qtHelp = qt.parser.helpText();
    const std::string ours = command_line::HelpText();
    const std::size_t start = ours.find("Options:\n");
    const std::size_t end = ours.find("\n\nWhat the verbs print:");
    ASSERT_NE(start, std::string::npos);
    // One of the two newlines is kept, as Qt's text ends with a single one after its last option.
    EXPECT_EQ(ours.substr(start, end + 1 - start),
              qtHelp.mid(qtHelp.indexOf(QLatin1String("Options:\n"))).toStdString());
}

TEST(CommandLineAsQtReadIt, SameJsonBytes) {
    std::string every;
    // Starts at 0, so the null, the other control characters, the quote and the backslash all go
    // through the escaping.
    for (int c = 0; c < 0x80; ++c) {
        every += static_cast<char>(c);
    }
    every += "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
    // QJsonObject sorts its keys, capitals before small letters: Zed is printed first here, and
    // also before games below. Our writer has to give that order too.
    QJsonObject qtInner{{"text", QString::fromUtf8(every)},
                        {"none", QJsonValue::Null},
                        {"number", 12},
                        {"empty", QJsonObject()},
                        {"Zed", false},
                        {"list", QJsonArray{true, QJsonArray(), QString()}}};
    const QJsonObject qtTop{{"games", QJsonArray{qtInner, qtInner}}, {"also", QJsonArray()}};

    using json_writer::Value;
    const Value inner{Value::Object{
        {"text", {every}},
        {"none", {nullptr}},
        {"number", {std::int64_t{12}}},
        {"empty", {Value::Object{}}},
        {"Zed", {false}},
        {"list", {Value::Array{{true}, {Value::Array{}}, {std::string()}}}},
    }};
    const Value top{
        Value::Object{{"games", {Value::Array{inner, inner}}}, {"also", {Value::Array{}}}}};
    EXPECT_EQ(json_writer::Indented(top),
              QJsonDocument(qtTop).toJson(QJsonDocument::Indented).toStdString());
}

}  // namespace
