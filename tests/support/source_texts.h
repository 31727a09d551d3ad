#pragma once

#include <QCoreApplication>
#include <QTranslator>

// Removes every installed translation: the texts as written in the sources, which the tests
// read, even after a test in the same process chose a language.
inline void RestoreSourceTexts() {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
