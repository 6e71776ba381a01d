#include "app/linux/form1_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>

#include "widgets/linux/auto_size_label.h"
#include "widgets/linux/drop_down_list.h"
#include "widgets/linux/path_field.h"
#include "widgets/linux/picture_box.h"

namespace form1_accessibility {
namespace {

// Roles by control name, for the widgets whose own kind says nothing of what they are.
struct NamedRole {
    const char* objectName;
    QAccessible::Role role;
};
constexpr NamedRole kRoles[] = {
    {"Form1", QAccessible::Window},
    {"Picture1", QAccessible::Animation},
    {"Picture2", QAccessible::Grouping},
};

// The starfield is read as one object: the window that shows its picture on X11 is how it is
// drawn, not a part of it for a reader to visit.
class Animation : public QAccessibleWidget {
public:
    explicit Animation(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Animation) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
};

QAccessibleInterface* RoleFactory(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    for (const NamedRole& named : kRoles) {
        if (object->objectName() == QLatin1String(named.objectName)) {
            if (named.role == QAccessible::Animation) {
                return new Animation(widget);
            }
            return new QAccessibleWidget(widget, named.role);
        }
    }
    return nullptr;
}

void InstallRoleFactoryOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace

void Describe(QWidget& form, const form1_layout::Controls& c) {
    InstallRoleFactoryOnce();

    // The window's name is its title.
    form.setAccessibleDescription(QStringLiteral("Sets the language the game Ostrevane runs in"));

    c.Picture1->setAccessibleName(QStringLiteral("Ostrevane"));
    c.Picture1->setAccessibleDescription(
        QStringLiteral("Stars flying outward around the Ostrevane logo"));

    c.Picture2->setAccessibleName(QStringLiteral("Language settings"));
    c.Picture2->setAccessibleDescription(
        QStringLiteral("The game's current language and the language to save"));

    // The status line keeps its caption as its name, so a reader hears what it now says.
    c.Lang_label->setAccessibleDescription(
        QStringLiteral("The language in the game's settings file"));

    c.Label2->setBuddy(c.Lang_Combo);
    c.Lang_Combo->setAccessibleName(QStringLiteral("Language"));
    c.Lang_Combo->setAccessibleDescription(
        QStringLiteral("The language to write to the game's settings file"));

    c.Command1->setAccessibleName(QStringLiteral("Save"));
    c.Command1->setAccessibleDescription(
        QStringLiteral("Writes the chosen language to the game's settings file"));

    c.Name_Label->setAccessibleDescription(QStringLiteral("Credit line"));

    c.Path_Text->setAccessibleName(QStringLiteral("Game folder"));
}

}  // namespace form1_accessibility
