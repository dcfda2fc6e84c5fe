/*
 * Puts the interface language in force by installing two translators as children of the
 * application object: Qt's own translation for the chosen Chinese form, and one that answers the
 * "Layer" context from the layer text table. LayerText then asks through whatever is installed.
 */
#include "InterfaceLanguage.h"

#include "LayerTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const char kLayerContext[] = "Layer";
// Both installed translators carry this object name, so that a later call finds and removes
// exactly them.
const char kTranslatorName[] = "InterfaceLanguage";

// Answers the texts of our layers from the table, in one of the two forms.
class LayerTranslator : public QTranslator {
public:
    LayerTranslator(int languageIndex, QObject* parent)
        : QTranslator(parent), languageIndex_(languageIndex)
    {
    }

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (qstrcmp(context, kLayerContext) != 0)
            return {};
        const char* text = LayerTranslation(sourceText, languageIndex_);
        return text ? QString::fromUtf8(text) : QString();
    }

    bool isEmpty() const override { return false; }

private:
    int languageIndex_;
};

void Install(QTranslator* translator)
{
    translator->setObjectName(QLatin1String(kTranslatorName));
    QCoreApplication::installTranslator(translator);
}

} // namespace

void SetInterfaceLanguage(int languageIndex)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    for (QTranslator* earlier : app->findChildren<QTranslator*>(QLatin1String(kTranslatorName),
                                                                Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(earlier);
        delete earlier;
    }
    // Any index but 1 falls back to 0, so 5 or -1 gives the simplified texts.
    const int index = languageIndex == 1 ? 1 : 0;
    auto* qtTexts = new QTranslator(app);
    // Without the system's translation Qt's dialogs keep their English texts.
    if (qtTexts->load(QLatin1String(index == 1 ? "qtbase_zh_TW" : "qtbase_zh_CN"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        Install(qtTexts);
    else
        delete qtTexts;
    // Qt asks the most recently installed translator first; this one returns an empty string
    // outside the "Layer" context, so Qt's own texts still come from qtTexts.
    Install(new LayerTranslator(index, app));
}

QString LayerText(const char* source)
{
    return QCoreApplication::translate(kLayerContext, source);
}
