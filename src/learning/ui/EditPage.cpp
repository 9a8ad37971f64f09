#include "learning/ui/EditPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
struct FieldDef {
    const char* column;
    const char* caption;
};
constexpr FieldDef kFields[] = {
    {"Word", "单词"},
    {"PhoneticSymbol", "音标"},
    {"WordSex", "词性"},
    {"NativeMeanings", "中文解释"},
    {"EnglishMeanings", "英语解释"},
    {"Lesson", "课程"},
    {"WaveFileName", "语音文件"},
    {"MeanFileName", "解释语音"},
    {"Prefix", "前缀一"},
    {"Prefix_", "前缀二"},
    {"Root", "词根一"},
    {"Root_", "词根二"},
    {"Suffix_", "后缀一"},
    {"Suffix", "后缀二"},
    {"MemoryHelp", "记忆"},
    {"ExampleItems", "例句"},
};
const char* const kSystemFlags[] = {"IsInCET_4", "IsInCET_6",  "IsInTOEFL",
                                    "IsInGMAT",  "IsInTaiSha", "IsInRainbowBible"};
} // namespace

EditPage::EditPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Edit_TS"));
    auto* form = new QFormLayout;
    for (const FieldDef& f : kFields) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(f.column) + QStringLiteral("_Edt"));
        form->addRow(QString::fromUtf8(f.caption), edit);
        fieldEdits << edit;
    }
    auto* lists = new QGroupBox(QStringLiteral("单词列表"), this);
    auto* grid = new QGridLayout(lists);
    int i = 0;
    for (const char* flag : kSystemFlags) {
        auto* box = new QCheckBox(QString::number(i + 1), lists);
        box->setObjectName(QLatin1String(flag) + QStringLiteral("_Chk"));
        grid->addWidget(box, i / 3, i % 3);
        systemListBoxes << box;
        ++i;
    }
    for (int u = 1; u <= 4; ++u) {
        auto* box = new QCheckBox(QStringLiteral("My List %1").arg(u), lists);
        box->setObjectName(QStringLiteral("IsInUserList%1_Chk").arg(u));
        grid->addWidget(box, 2 + (u - 1) / 2, (u - 1) % 2);
        userListBoxes << box;
    }
    auto* navigator = new QHBoxLayout;
    for (const char* caption : {"|◀", "◀", "▶", "▶|", "✔", "✘"}) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(caption));
        navigator->addWidget(b);
    }
    navigator->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigator);
    layout->addLayout(form);
    layout->addWidget(lists);
    layout->addStretch(1);
    // Bound to the current word once the card shows words.
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(false);
}

void EditPage::setSystemListNames(const QStringList& names) {
    for (int i = 0; i < systemListBoxes.size() && i < names.size(); ++i) {
        systemListBoxes[i]->setText(names.at(i));
        systemListBoxes[i]->setToolTip(names.at(i));
    }
}

void EditPage::setUserListNames(const QStringList& names) {
    for (int i = 0; i < userListBoxes.size() && i < names.size(); ++i)
        userListBoxes[i]->setText(names.at(i));
}
