/*
 * Builds the shared details panel. Every field is created through FieldBuilder under its page's
 * control name, the cleared defaults are set, and the fields are arranged into four stacked rows.
 * The rows are the name combos, vintage with medals, quantities with the type boxes, and purchase
 * with the two user-named fields. Every widget has this panel as parent, and the nested layouts
 * end up owned by the panel's top layout. The public member pointers stay valid for the panel's
 * lifetime, so either page's rules reach the fields directly.
 */
#include "WineFields.h"

#include "LengthValidator.h"
#include "SortedComboBox.h"
#include "SpinButton.h"
#include "records/RefRecords.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Each combo's typed limit is the reference name capacity converted to int, so a typed name fits a
// reference name.
constexpr int NameLimit = static_cast<int>(RefNameCapacity);

// Builds the fields of one panel: each field with its caption label (the label's buddy is the field,
// so the caption is found from the field) and its typed length limit.
class FieldBuilder {
public:
    // The font metrics are copied once from the parent. Field widths follow the font at build time
    // and do not change if the font changes later.
    explicit FieldBuilder(QWidget* parent) : m_parent(parent), m_metrics(parent->fontMetrics()) {}

    // Combos grow across the row with a 60-pixel minimum width, but keep their height fixed.
    TSortedComboBox* combo(const char* name) {
        auto* box = new TSortedComboBox(m_parent);
        box->setObjectName(QString::fromLatin1(name));
        setTypedLimit(box, NameLimit);
        box->setMinimumWidth(60);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return box;
    }

    // An edit wide enough for `sample`, which is what the field usually shows at its longest.
    QLineEdit* edit(const char* name, int limit, const QString& sample) {
        auto* e = new QLineEdit(m_parent);
        e->setObjectName(QString::fromLatin1(name));
        setTypedLimit(e, limit);
        // The width is fixed at the sample's pixel advance in the panel's font plus 14, so the
        // edit neither grows nor shrinks with the layout.
        e->setFixedWidth(m_metrics.horizontalAdvance(sample) + 14);
        return e;
    }

    QLabel* caption(const QString& text, QWidget* buddy, const char* name = nullptr) {
        auto* l = new QLabel(text, m_parent);
        // Without an explicit name, the caption takes its buddy's object name plus "Caption". For
        // that reason, fields must be named before their captions are made, as the constructor
        // does.
        l->setObjectName(name ? QString::fromLatin1(name) : buddy->objectName() + QStringLiteral("Caption"));
        l->setBuddy(buddy);
        return l;
    }

    TSpinButton* spin(const char* name) {
        auto* s = new TSpinButton(m_parent);
        s->setObjectName(QString::fromLatin1(name));
        return s;
    }

    QCheckBox* check(const char* name, const QString& text) {
        auto* c = new QCheckBox(text, m_parent);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    }

private:
    QWidget* m_parent;
    QFontMetrics m_metrics;
};

// A field with its caption above it, and its spin button (if any) to its right.
QVBoxLayout* captionAbove(QLabel* caption, QWidget* field, TSpinButton* spin = nullptr) {
    // The caption sits above a row with spacing 0, so the spin button touches its field. The row's
    // trailing stretch keeps the fixed-width field at the left instead of centring it.
    auto* cell = new QVBoxLayout;
    cell->setSpacing(1);
    cell->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(field);
    if (spin) {
        // The spin button's height is set to the field's size hint, so the button and the edit
        // line up.
        spin->setFixedHeight(field->sizeHint().height());
        row->addWidget(spin);
    }
    row->addStretch(1);
    cell->addLayout(row);
    return cell;
}

} // namespace

TWineFields::TWineFields(const WineFieldNames& n, QWidget* parent) : QWidget(parent) {
    FieldBuilder b(this);

    // The fields are created in reading order, which is the order the Tab key visits them.
    winery = b.combo(n.winery);
    label = b.combo(n.label);
    variety = b.combo(n.variety);
    region = b.combo(n.region);

    // Widths leave room for the estimates the program writes with a trailing "*".
    vintage = b.edit(n.vintage, 4, QStringLiteral("00000"));
    bestAt = b.edit(n.bestAt, 4, QStringLiteral("00000"));
    merit = b.edit(n.merit, 2, QStringLiteral("000*"));
    value = b.edit(n.value, 7, QStringLiteral("000.00*"));
    gold = b.edit(n.gold, 2, QStringLiteral("00"));
    silver = b.edit(n.silver, 2, QStringLiteral("00"));
    bronze = b.edit(n.bronze, 2, QStringLiteral("00"));
    cases = b.edit(n.cases, 4, QStringLiteral("0000"));
    bottles = b.edit(n.bottles, 4, QStringLiteral("0000"));
    total = b.edit(n.total, 4, QStringLiteral("0000"));
    bottlesPerCase = b.edit(n.bottlesPerCase, 2, QStringLiteral("000"));
    red = b.check(n.red, QStringLiteral("Red"));
    white = b.check(n.white, QStringLiteral("White"));
    sparkling = b.check(n.sparkling, QStringLiteral("Sparkling"));
    fortified = b.check(n.fortified, QStringLiteral("Fortified"));
    purchased = b.edit(n.purchased, 12, QStringLiteral("00 Mmm 0000"));
    price = b.edit(n.price, 7, QStringLiteral("000.00*"));
    location = b.edit(n.location, 12, QStringLiteral("Rack 12 Bin 3"));
    bottleSize = b.edit(n.bottleSize, 12, QStringLiteral("1500 ml Mag"));

    // Only the stepped numeric fields get a spin button. The medals, purchase date, location and
    // bottle size have none, and captionAbove is called without one for them.
    vintageSpin = b.spin(n.vintageSpin);
    bestAtSpin = b.spin(n.bestAtSpin);
    meritSpin = b.spin(n.meritSpin);
    valueSpin = b.spin(n.valueSpin);
    priceSpin = b.spin(n.priceSpin);
    casesSpin = b.spin(n.casesSpin);
    bottlesSpin = b.spin(n.bottlesSpin);
    totalSpin = b.spin(n.totalSpin);
    bottlesPerCaseSpin = b.spin(n.bottlesPerCaseSpin);

    // These are the only captions kept in members and named from the names table. All other
    // captions are named after their field and reached through their buddy.
    label1 = b.caption(QStringLiteral("Location"), location, n.label1);
    label2 = b.caption(QStringLiteral("Bottle Size"), bottleSize, n.label2);

    // The state "Clear all Fields" leaves: every wine type selected, one bottle of a dozen.
    for (QCheckBox* type : {red, white, sparkling, fortified})
        type->setChecked(true);
    // These defaults agree with one another: 0 cases × 12 bottles per case + 1 bottle gives the
    // total of 1.
    cases->setText(QStringLiteral("0"));
    bottles->setText(QStringLiteral("1"));
    total->setText(QStringLiteral("1"));
    bottlesPerCase->setText(QStringLiteral("12"));

    // Captions go in columns 0 and 2 and combos in 1 and 3. Equal stretch on the two combo columns
    // splits any spare width evenly between them.
    auto* names = new QGridLayout;
    names->setHorizontalSpacing(6);
    names->setVerticalSpacing(3);
    names->addWidget(b.caption(QStringLiteral("Winery"), winery), 0, 0);
    names->addWidget(winery, 0, 1);
    names->addWidget(b.caption(QStringLiteral("Label"), label), 0, 2);
    names->addWidget(label, 0, 3);
    names->addWidget(b.caption(QStringLiteral("Variety"), variety), 1, 0);
    names->addWidget(variety, 1, 1);
    names->addWidget(b.caption(QStringLiteral("Region"), region), 1, 2);
    names->addWidget(region, 1, 3);
    names->setColumnStretch(1, 1);
    names->setColumnStretch(3, 1);

    auto* vintageRow = new QHBoxLayout;
    vintageRow->setSpacing(4);
    vintageRow->addLayout(captionAbove(b.caption(QStringLiteral("Vintage"), vintage), vintage, vintageSpin));
    vintageRow->addLayout(captionAbove(b.caption(QStringLiteral("Peak"), bestAt), bestAt, bestAtSpin));
    vintageRow->addLayout(captionAbove(b.caption(QStringLiteral("Wine Merit"), merit), merit, meritSpin));
    vintageRow->addLayout(captionAbove(b.caption(QStringLiteral("Value Guide"), value), value, valueSpin));
    // The medal edits take no spin button and end the row, before the stretch that packs the
    // fixed-width edits to the left.
    vintageRow->addLayout(captionAbove(b.caption(QStringLiteral("Gold"), gold), gold));
    vintageRow->addLayout(captionAbove(b.caption(QStringLiteral("Silver"), silver), silver));
    vintageRow->addLayout(captionAbove(b.caption(QStringLiteral("Bronze"), bronze), bronze));
    vintageRow->addStretch(1);

    // The four type boxes form a two-by-two block placed to the right of the quantities.
    auto* types = new QGridLayout;
    types->setHorizontalSpacing(8);
    types->setVerticalSpacing(0);
    types->addWidget(red, 0, 0);
    types->addWidget(white, 0, 1);
    types->addWidget(sparkling, 1, 0);
    types->addWidget(fortified, 1, 1);

    auto* quantityRow = new QHBoxLayout;
    quantityRow->setSpacing(4);
    quantityRow->addLayout(captionAbove(b.caption(QStringLiteral("Cases"), cases), cases, casesSpin));
    quantityRow->addLayout(captionAbove(b.caption(QStringLiteral("Bottles"), bottles), bottles, bottlesSpin));
    quantityRow->addLayout(captionAbove(b.caption(QStringLiteral("Total Bottles"), total), total, totalSpin));
    quantityRow->addLayout(
        captionAbove(b.caption(QStringLiteral("Bottles/case"), bottlesPerCase), bottlesPerCase, bottlesPerCaseSpin));
    quantityRow->addSpacing(6);
    quantityRow->addLayout(types);
    quantityRow->addStretch(1);

    auto* purchaseRow = new QHBoxLayout;
    purchaseRow->setSpacing(4);
    purchaseRow->addLayout(captionAbove(b.caption(QStringLiteral("Purchased"), purchased), purchased));
    purchaseRow->addLayout(captionAbove(b.caption(QStringLiteral("Bottle Price"), price), price, priceSpin));
    // The member captions label1 and label2 are reused here instead of new ones, so the user-named
    // texts appear above location and bottle size.
    purchaseRow->addLayout(captionAbove(label1, location));
    purchaseRow->addLayout(captionAbove(label2, bottleSize));
    purchaseRow->addStretch(1);

    // Zero margins let the panel line up with whatever page holds it. The final stretch keeps the
    // rows at the top when the panel is taller than they need.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addLayout(names);
    layout->addLayout(vintageRow);
    layout->addLayout(quantityRow);
    layout->addLayout(purchaseRow);
    layout->addStretch(1);
}
