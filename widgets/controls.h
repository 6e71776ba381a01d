#pragma once

#include <string>
#include <string_view>

// The controls the settings code reads and writes, as interfaces of our own: each platform's
// window implements them over its toolkit's controls, and tests over plain values. Texts are
// UTF-8, but for a text field's, which holds a path's bytes.
namespace widgets {

// A single-line text field holding a path: its bytes come back as they were set, also where
// they are not UTF-8 and the field can only show a stand-in for them.
class TextField {
public:
    virtual ~TextField() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

// A label that takes the size of its caption.
class Label {
public:
    virtual ~Label() = default;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(std::string_view caption) = 0;
    // What pointing at the label shows, and what a screen reader says of it beside its caption.
    virtual void SetToolTip(std::string_view text) = 0;
    virtual void SetDescription(std::string_view text) = 0;
};

// A drop-down list that takes no typed text: the text of the item it shows.
class DropDown {
public:
    virtual ~DropDown() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

}  // namespace widgets
