// What the programs show, as a person reads it off the screen: the pictures
// and files of tests/scenarios/expected_screens.txt and the scenarios of
// tests/scenarios/scenarios.txt, which the terminal's, the Windows console's
// and the browser's end-to-end tests all read. The build embeds the two
// files as kExpectedScreensText and kScenariosText
// (cmake/expected_screens.cmake).
#ifndef TESTS_SCENARIOS_EXPECTED_SCREENS_H
#define TESTS_SCENARIOS_EXPECTED_SCREENS_H

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "expected_screens_text.h"

namespace e2e {

// Rows of the screen from `firstRow` on, trailing blanks dropped.
struct Picture {
    int firstRow = 0;
    std::vector<std::string> rows;
};

// A step of a scenario: its words, and the text after its bar.
struct Step {
    std::vector<std::string> words;
    std::string text;
};

struct Scenario {
    std::string name;
    std::vector<Step> steps;
};

struct ExpectedScreens {
    std::map<std::string, Picture> pictures;
    std::map<std::string, std::string> files;
    std::vector<Scenario> scenarios;  // in the file's order
};

// "b0-df" or "7f" appended as bytes.
inline void appendHexBytes(const std::string& word, std::string& out) {
    size_t dash = word.find('-');
    long first = std::strtol(word.substr(0, dash).c_str(), nullptr, 16);
    long last =
        dash == std::string::npos ? first : std::strtol(word.substr(dash + 1).c_str(), nullptr, 16);
    for (long b = first; b <= last; ++b) out += static_cast<char>(b);
}

inline ExpectedScreens parseExpectedScreens(const std::string& text) {
    ExpectedScreens screens;
    std::istringstream in(text);
    std::string line;
    std::string kind, name;
    Picture picture;
    std::string file;
    Scenario scenario;
    while (std::getline(in, line)) {
        if (kind.empty()) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream head(line);
            head >> kind >> name >> picture.firstRow;
            if (kind != "picture" && kind != "lines" && kind != "bytes" && kind != "scenario")
                throw std::runtime_error("expected screens: " + line);
            scenario.name = name;
        } else if (line == "end") {
            if (kind == "picture")
                screens.pictures[name] = picture;
            else if (kind == "scenario")
                screens.scenarios.push_back(scenario);
            else
                screens.files[name] = file;
            kind.clear();
            picture = Picture();
            file.clear();
            scenario = Scenario();
        } else if (kind == "scenario") {
            if (line.empty() || line[0] == '#') continue;
            Step step;
            size_t bar = line.find('|');
            if (bar != std::string::npos) step.text = line.substr(bar + 1);
            std::istringstream words(line.substr(0, bar));
            for (std::string word; words >> word;) step.words.push_back(word);
            if (step.words.empty())
                throw std::runtime_error("expected screens: a step of no word in " + name);
            scenario.steps.push_back(step);
        } else if (kind == "bytes") {
            std::istringstream words(line);
            for (std::string word; words >> word;) appendHexBytes(word, file);
        } else if (line.empty() || line[0] != '|') {
            throw std::runtime_error("expected screens: a row without its bar in " + name);
        } else if (kind == "picture") {
            picture.rows.push_back(line.substr(1));
        } else {
            file += line.substr(1) + "\n";
        }
    }
    if (!kind.empty()) throw std::runtime_error("expected screens: " + name + " has no end");
    return screens;
}

inline const ExpectedScreens& expectedScreens() {
    static const ExpectedScreens screens =
        parseExpectedScreens(std::string(kExpectedScreensText) + "\n" + kScenariosText);
    return screens;
}

inline const Picture& expectedPicture(const std::string& name) {
    return expectedScreens().pictures.at(name);
}

inline const std::string& expectedFile(const std::string& name) {
    return expectedScreens().files.at(name);
}

}  // namespace e2e

#endif
