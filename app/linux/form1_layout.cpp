#include "app/linux/form1_layout.h"

#include <QFrame>
#include <QPushButton>

#include "settings/languages.h"
#include "widgets/linux/auto_size_label.h"
#include "widgets/linux/drop_down_list.h"
#include "widgets/linux/focus_frame.h"
#include "widgets/linux/path_field.h"
#include "widgets/linux/picture_box.h"

namespace form1_layout {
namespace {

// Stored sizes are twips; at 96 dots per inch a pixel is 15 twips. Qt's device-independent
// pixels carry other densities.
constexpr int Px(int twips) {
    return twips / 15;
}

QFont Font(QStringList families, qreal pointSize) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

// The window's font; a monospace stands in where Lucida Console is missing. Hinted by the font's
// own instructions, its characters are 7 whole pixels wide, as the stored label widths have them.
// FreeType's light auto-hinter, which the desktop's usual setting asks for, would make them 7.2
// pixels.
QFont WindowFont() {
    QFont font = Font({"Lucida Console", "DejaVu Sans Mono", "Liberation Mono", "monospace"}, 9);
    font.setStyleHint(QFont::Monospace);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QPalette ButtonFacePalette(const QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    return palette;
}

widgets::AutoSizeLabel* Label(QWidget* parent, const char* name, int left, int top,
                              std::string_view caption) {
    auto* label = new widgets::AutoSizeLabel(parent, caption);
    label->setObjectName(QLatin1String(name));
    label->move(Px(left), Px(top));
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

}  // namespace

Controls Create(QWidget& form) {
    form.setObjectName(QStringLiteral("Form1"));
    form.setFixedSize(kClientWidth, kClientHeight);
    form.setFont(WindowFont());
    form.setPalette(ButtonFacePalette(form));
    form.setAutoFillBackground(true);

    Controls c{};
    c.Path_Text = new widgets::PathField(&form);
    c.Path_Text->setObjectName(QStringLiteral("Path_Text"));
    c.Path_Text->setGeometry(Px(240), Px(720), Px(3855), Px(300));
    c.Path_Text->setFont(Font({"Tahoma", "DejaVu Sans", "sans-serif"}, 8.25));
    c.Path_Text->hide();

    auto* panel = new widgets::FocusFrame(&form);
    panel->setObjectName(QStringLiteral("Picture2"));
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    panel->setGeometry(Px(60), Px(1560), Px(4800), Px(1320));
    panel->setPalette(ButtonFacePalette(*panel));
    panel->setAutoFillBackground(true);
    panel->setFocusPolicy(Qt::StrongFocus);
    c.Picture2 = panel;
    // Children of a bordered picture area are placed inside its border.
    QWidget* inside = new QWidget(panel);
    inside->setGeometry(panel->contentsRect());

    c.Command1 = new QPushButton(QStringLiteral("Save"), inside);
    c.Command1->setObjectName(QStringLiteral("Command1"));
    c.Command1->setGeometry(Px(3510), Px(600), Px(1200), Px(300));
    // Return and keypad Enter press the button while it has the focus, as Space does. Outside a
    // dialog that is all auto-default does: it never makes Enter on another control press it.
    c.Command1->setAutoDefault(true);
    c.Command1->setDefault(false);

    c.Lang_Combo = new widgets::DropDownList(inside);
    c.Lang_Combo->setObjectName(QStringLiteral("Lang_Combo"));
    c.Lang_Combo->setGeometry(Px(1260), Px(600), Px(2100), Px(300));
    for (const std::string_view language : settings::kLanguages) {
        c.Lang_Combo->addItem(QString::fromUtf8(language.data(), language.size()));
    }
    c.Lang_Combo->setCurrentIndex(-1);

    c.Name_Label = Label(inside, "Name_Label", 60, 1080, "Ostrevane 2013");
    c.Name_Label->setEnabled(false);
    c.Label2 = Label(inside, "Label2", 60, 660, "Language :");
    c.Lang_label = Label(inside, "Lang_label", 60, 240, "Current Language : Language not found");

    c.Picture1 = new widgets::PictureBox(&form, Px(4800), Px(1455), Qt::black);
    c.Picture1->setObjectName(QStringLiteral("Picture1"));
    c.Picture1->move(Px(60), Px(60));
    c.Picture1->setFont(Font({"MS Sans Serif", "DejaVu Sans", "sans-serif"}, 8.25));
    c.Picture1->setFocusPolicy(Qt::StrongFocus);

    QWidget::setTabOrder(c.Picture1, c.Picture2);
    QWidget::setTabOrder(c.Picture2, c.Lang_Combo);
    QWidget::setTabOrder(c.Lang_Combo, c.Command1);
    c.Picture1->setFocus();
    return c;
}

}  // namespace form1_layout
