/*
 * Tests the message-box helpers through a responder hook that records each box description instead
 * of showing a window, and answers with piRespuesta. The cases check how the kind string picks
 * icon and beep, and how the language argument picks the title and whether any box appears. They
 * also check the shared file-not-found and registry texts, and registry calls with an unknown
 * root, which only show an error. A last test drives a real QMessageBox, pressing Escape from a
 * queued timer that runs once the box's modal loop is going.
 */
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/base/uRegistry.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace Organizer;

namespace {

// A lone carriage return, the separator the helpers put between parts of a box's text.
const QString CR = QString(QChar(0x000D));

// Records every box and answers it.
class MessageBoxes : public ::testing::Test {
protected:
    // Every box goes to this lambda. Its return value is taken as the button chosen, so a test can
    // change piRespuesta before a call.
    void SetUp() override {
        Fijar_Respondedor_Cajas([this](const TCajaMensaje& rCaja) {
            paCajas.push_back(rCaja);
            return piRespuesta;
        });
    }
    // An empty responder turns the hook off, so later tests see real boxes again.
    void TearDown() override { Fijar_Respondedor_Cajas({}); }

    std::vector<TCajaMensaje> paCajas;
    int piRespuesta = 1;
};

TEST_F(MessageBoxes, TheKindChoosesIconAndBeep) {
    struct Caso {
        QString tipo;
        QMessageBox::Icon icono;
        bool beep;
    };
    // The kind is matched exactly, case included. The English and Spanish names both work, while
    // lowercase "confirm" and an unknown kind get no icon. Only the confirm kind beeps.
    const Caso casos[] = {
        {"Error", QMessageBox::Critical, false},
        {"Information", QMessageBox::Information, false},
        {"Información", QMessageBox::Information, false},
        {"Confirm", QMessageBox::Question, true},
        {"Confirmación", QMessageBox::Question, true},
        {"confirm", QMessageBox::NoIcon, false},
        {"Aviso", QMessageBox::NoIcon, false},
    };
    for (const Caso& caso : casos) {
        paCajas.clear();
        MessageBoxBeep(nullptr, "texto", caso.tipo, 0, 0);
        ASSERT_EQ(paCajas.size(), 1u);
        EXPECT_EQ(paCajas[0].pIcono, caso.icono) << qPrintable(caso.tipo);
        EXPECT_EQ(paCajas[0].pbBeep, caso.beep) << qPrintable(caso.tipo);
    }
}

TEST_F(MessageBoxes, TheTitleFollowsTheLanguageAndTheAnswerComesBack) {
    piRespuesta = 2;
    // The last argument is the language: 0 gives the English title and 1 the Spanish one. The
    // fourth argument reaches the box as piBotones.
    EXPECT_EQ(MessageBoxBeep(nullptr, "¿Seguro?", "Confirm", 1, 0), 2);
    EXPECT_EQ(paCajas.back().psTitulo, "Nerla Organizer");
    EXPECT_EQ(paCajas.back().piBotones, 1);
    EXPECT_EQ(paCajas.back().psTexto, "¿Seguro?");
    EXPECT_EQ(MessageBoxBeep(nullptr, "x", "Error", 0, 1), 2);
    EXPECT_EQ(paCajas.back().psTitulo, "Organizador Nerla");
    EXPECT_EQ(paCajas.back().piBotones, 0);

    // Language 2 is not known. No box is recorded, and the result is 0 rather than the responder's
    // 2.
    EXPECT_EQ(MessageBoxBeep(nullptr, "x", "Error", 0, 2), 0);
    EXPECT_EQ(paCajas.size(), 2u) << "no box in an unknown language";
}

TEST_F(MessageBoxes, TheSharedTexts) {
    struct Caso {
        std::function<void()> llamar;
        QString titulo;
        QString texto;
    };
    const QString ingles = ". Unable to save to registry. This error message can occur if the user account does not "
                           "have full control permissions for one or more registry keys";
    const QString espanol = ". No se puede grabar en el registro. Este mensaje de error puede producirse si la cuenta "
                            "de usuario no tiene permisos de control total para una o más llaves del registro";
    // With an empty path the text is the bare message; with a path, CR and the path follow it.
    // Every case must give exactly one box of kind Error.
    const Caso casos[] = {
        {[] { File_Not_Found(nullptr, "", 0); }, "Nerla Organizer", "File not found"},
        {[] { File_Not_Found(nullptr, "/x/s9.mp3", 0); }, "Nerla Organizer", "File not found" + CR + "/x/s9.mp3"},
        {[] { File_Not_Found(nullptr, "/x/a.wav", 1); }, "Organizador Nerla",
         "Archivo no encontrado" + CR + "/x/a.wav"},
        {[] { Error_Registry(nullptr, 0, "102", 0); }, "Nerla Organizer", "Error 102" + ingles},
        // The options pass the language being chosen; the title stays in the program's language.
        {[] { Error_Registry(nullptr, 1, "103", 0); }, "Nerla Organizer", "Error 103" + espanol},
        {[] { Error_Registry(nullptr, 0, "100", 1); }, "Organizador Nerla", "Error 100" + ingles},
    };
    for (const Caso& caso : casos) {
        paCajas.clear();
        caso.llamar();
        ASSERT_EQ(paCajas.size(), 1u);
        EXPECT_EQ(paCajas[0].psTipo, "Error");
        EXPECT_EQ(paCajas[0].psTitulo, caso.titulo);
        EXPECT_EQ(paCajas[0].psTexto, caso.texto);
    }
}

TEST_F(MessageBoxes, AnUnknownRootShowsErrorRegistryAndDoesNothingElse) {
    // Root 0 is not a known root. The read returns an empty string, not its default, and each of
    // the three calls shows one "Error registry" box in the language of its own last argument.
    EXPECT_EQ(Leer_Registry(0, LlavePrograma, "Language", "defecto", nullptr, 0), "");
    Grabar_Registry(0, LlavePrograma, "Language", "1", nullptr, 1);
    Borrar_Registry(0, LlavePrograma, "Language", nullptr, 0);
    ASSERT_EQ(paCajas.size(), 3u);
    for (const TCajaMensaje& caja : paCajas) {
        EXPECT_EQ(caja.psTexto, "Error registry");
        EXPECT_EQ(caja.psTipo, "Error");
    }
    EXPECT_EQ(paCajas[1].psTitulo, "Organizador Nerla");
    // The failed write creates no user registry file.
    EXPECT_FALSE(QFile::exists(TRegistro::Archivo_Usuario()));

    // With HKEY_CURRENT_USER the write, read and delete go through without a box, so the count
    // stays at three.
    Grabar_Registry(HKEY_CURRENT_USER, LlavePrograma, "Language", "1", nullptr, 0);
    EXPECT_EQ(Leer_Registry(HKEY_CURRENT_USER, LlavePrograma, "Language", "", nullptr, 0), "1");
    Borrar_Registry(HKEY_CURRENT_USER, LlavePrograma, "Language", nullptr, 0);
    EXPECT_EQ(Leer_Registry(HKEY_CURRENT_USER, LlavePrograma, "Language", "", nullptr, 0), "");
    EXPECT_EQ(paCajas.size(), 3u);
}

// The box being shown, once it is there.
QMessageBox* Caja_Abierta() {
    // Waits up to five seconds for a modal widget. Returns null if none appears or if it is not a
    // QMessageBox.
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000))
        return nullptr;
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

TEST(RealMessageBox, EscapeCancelsTheQuestionAndAcceptsTheNotice) {
    std::optional<QString> texto;
    // The zero-delay timer only fires once MessageBoxBeep has entered the box's modal loop, so the
    // lambda can find the box, inspect it and close it.
    QTimer::singleShot(0, [&] {
        QMessageBox* caja = Caja_Abierta();
        ASSERT_NE(caja, nullptr);
        // The label with this object name holds the text as the box shows it.
        texto = caja->findChild<QLabel*>("qt_msgbox_label")->text();
        EXPECT_EQ(caja->textFormat(), Qt::PlainText);
        EXPECT_EQ(caja->icon(), QMessageBox::Question);
        EXPECT_EQ(caja->windowTitle(), "Nerla Organizer");
        QTest::keyClick(caja, Qt::Key_Escape);
    });
    // Escape on a question with buttons 1 gives 2. On the Error notice below it gives 1.
    EXPECT_EQ(MessageBoxBeep(nullptr, "<b>a</b>" + CR + "b", "Confirm", 1, 0), 2);
    EXPECT_EQ(texto, "<b>a</b>\nb") << "CR becomes a line break; markup is shown as text";

    QTimer::singleShot(0, [] {
        QMessageBox* caja = Caja_Abierta();
        ASSERT_NE(caja, nullptr);
        QTest::keyClick(caja, Qt::Key_Escape);
    });
    EXPECT_EQ(MessageBoxBeep(nullptr, "x", "Error", 0, 1), 1);
}

} // namespace
