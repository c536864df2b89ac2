// The Sound Manager driven offscreen by its controls, on a sounds folder of the test's own.
#include "EntornoPrueba.h"
#include "FixturasAudio.h"
#include "ImprimirTexto.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/sounds/uCambiarSonido.h"
#include "platform/Ajustes.h"
#include "platform/Registro.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using Organizer::TCajaMensaje;
using Organizer::TfrmCambiarSonido;

namespace {

// Carriage return used inside box texts to break lines, e.g. "Error 500" then CR then the cause.
const QChar CR(0x000D);

// Each test gets its own Sounds folder and a Default path where built-in sounds are set aside.
// Every message box goes to a recorder that keeps it and answers with the next queued reply.
class ChangeSound : public ::testing::Test {
protected:
    void SetUp() override {
        psSonidos = Carpeta_De_Prueba() + QStringLiteral("/Sounds/");
        psQuitados = Carpeta_De_Prueba() + QStringLiteral("/Default/");
        ASSERT_TRUE(QDir().mkpath(psSonidos));
        Organizer::Fijar_Respondedor_Cajas([this](const TCajaMensaje& rCaja) {
            paCajas << rCaja;
            // Replies are used in order, one per box, and any box after the queue is empty gets 1;
            // e.g. paRespuestas << 2 cancels only the next confirmation.
            return paRespuestas.isEmpty() ? 1 : paRespuestas.takeFirst();
        });
    }
    // Unhooks the recorder, because its lambda holds this fixture, which is destroyed after the
    // test.
    void TearDown() override { Organizer::Fijar_Respondedor_Cajas({}); }

    // Creates or truncates the file with rContenido; the short default text is enough where the
    // file is only listed, moved or compared.
    void Crear(const QString& rsRuta, const QByteArray& rContenido = "sonido") {
        QFile archivo(rsRuta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(rContenido);
    }
    void Sonidos(const QStringList& raArchivos) {
        for (const QString& archivo : raArchivos)
            Crear(psSonidos + archivo);
    }

    // Opens the dialog as its callers do, over settings whose default sound is rsDefault, and
    // shows it (not modally, so the test can go on).
    bool Abrir(int riLenguaje = 0, const QString& rsDefault = QStringLiteral("s1.mp3")) {
        // Destroys any earlier dialog first. The default sound is put into the settings store
        // before the dialog is built, and the dialog's label then shows it.
        pDialogo.reset();
        TAjustes ajustes = pAlmacen.Ajustes();
        ajustes.psDefaultSound = rsDefault;
        pAlmacen.Fijar(ajustes);
        // The dialog gets the Sounds and Default folders, the settings store, the language and the
        // sound player; when Inicializar fails (e.g. Error 500 without a Sounds folder) it is
        // never shown and Abrir returns false.
        pDialogo = std::make_unique<TfrmCambiarSonido>(psSonidos, psQuitados, pAlmacen, riLenguaje, pSonidosOrg);
        if (!pDialogo->Inicializar(nullptr, QStringLiteral("Sound Manager")))
            return false;
        pDialogo->show();
        return QTest::qWaitForWindowExposed(pDialogo.get());
    }
    // A missing control is recorded as a failure but null is still returned, so each caller
    // decides whether to stop.
    template <class T> T* Control(const char* rsNombre) {
        T* control = pDialogo->findChild<T*>(QLatin1String(rsNombre));
        if (!control)
            ADD_FAILURE() << "the dialog has no " << rsNombre;
        return control;
    }
    void Clic(const char* rsBoton) {
        auto* boton = Control<QPushButton>(rsBoton);
        // A disabled button fails the test here, because clicking it would do nothing and hide
        // what went wrong.
        ASSERT_TRUE(boton);
        ASSERT_TRUE(boton->isEnabled()) << rsBoton;
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    QStringList Lista() {
        QStringList textos;
        auto* lista = Control<QListWidget>("ListBox");
        // The lista check keeps a missing list from crashing; Lista() then returns an empty list.
        for (int i = 0; lista && i < lista->count(); ++i)
            textos << lista->item(i)->text();
        return textos;
    }
    void Elegir(const QString& rsTexto) {
        // Selects by a real click in the item's rectangle, as a user would, after checking that
        // exactly one item has that text; the selection is then checked to be current.
        auto* lista = Control<QListWidget>("ListBox");
        const auto entradas = lista->findItems(rsTexto, Qt::MatchExactly);
        ASSERT_EQ(entradas.size(), 1) << rsTexto.toStdString();
        const QRect zona = lista->visualItemRect(entradas.first());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, zona.center());
        ASSERT_EQ(lista->currentItem(), entradas.first());
    }
    QString Etiqueta() { return Control<QLabel>("LabelSonidoPredeterminado")->text(); }
    QStringList Textos_Cajas() {
        QStringList textos;
        for (const TCajaMensaje& caja : paCajas)
            textos << caja.psTexto;
        return textos;
    }
    static QString Guardado() {
        // Reads DefaultSound straight from the user's registry store, giving "(nothing)" when no
        // value is kept, so tests see what a later start would load.
        return TRegistro().Leer(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("DefaultSound"),
                                QStringLiteral("(nothing)"));
    }

    QString psSonidos, psQuitados;
    TSonidosOrganizer pSonidosOrg;
    // Settings store the dialog reads and changes; tests watch its Ajustes_Cambiados signal.
    TAlmacenAjustes pAlmacen;
    std::unique_ptr<TfrmCambiarSonido> pDialogo;
    QList<TCajaMensaje> paCajas;
    // Replies queued for the next boxes, used first to last.
    QList<int> paRespuestas;
};

TEST_F(ChangeSound, ListsBuiltInsByNumberThenEachTypeByName) {
    Sonidos({"s3.mp3", "chime.aiff", "beep.wav", "Alarm.MP3", "s1.mp3", "zeta.au", "Bell.WAV", "a.wma"});
    ASSERT_TRUE(Abrir());
    // Built-ins come first as "Sound N" by number, then mp3, wav, wma, aiff and au files, each
    // group by name ignoring letter case (beep before Bell), with the extension shown in lower
    // case.
    EXPECT_EQ(Lista(), QStringList({"Sound 1", "Sound 3", "Alarm.mp3", "beep.wav", "Bell.wav", "a.wma", "chime.aiff",
                                    "zeta.au"}));
    // The first row starts selected, and the label names the built-in by its listed name.
    EXPECT_EQ(Control<QListWidget>("ListBox")->currentRow(), 0);
    EXPECT_EQ(Etiqueta(), "Default Sound: Sound 1");
    EXPECT_EQ(pDialogo->windowTitle(), "Sound Manager");
    EXPECT_TRUE(paCajas.isEmpty());
}

TEST_F(ChangeSound, InSpanishTheBuiltInsAreSonidoN) {
    Sonidos({"s1.mp3", "S2.MP3", "Alarm.mp3"});
    ASSERT_TRUE(Abrir(1, QStringLiteral("Alarm.mp3")));
    // S2.MP3 counts as built-in despite its letter case and is shown only once.
    EXPECT_EQ(Lista(), QStringList({"Sonido 1", "Sonido 2", "Alarm.mp3"})) << "S2.MP3 is listed once";
    EXPECT_EQ(Etiqueta(), "Sonido Predeterminado: Alarm.mp3");
    EXPECT_EQ(Control<QPushButton>("BitBtnRestaurarSonidosDelSistema")->text(), "Restaurar Sonidos Del Sistema");
    EXPECT_EQ(Control<QAction>("mUsarComoPredeterminado")->text(), "Usar Como Predeterminado");
}

// Only regular files are sounds; a FIFO or a folder named like one is left out.
TEST_F(ChangeSound, ThingsThatAreNotFilesAreNotListed) {
    Sonidos({"s1.mp3", "s01.mp3", ".mp3"});
    ASSERT_EQ(mkfifo(QFile::encodeName(psSonidos + "fifo.mp3").constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(psSonidos + "carpeta.wav"));
    ASSERT_TRUE(Abrir());
    // s01.mp3 is not a built-in name, so it keeps its file name; ".mp3", the FIFO and the folder
    // are all left out.
    EXPECT_EQ(Lista(), QStringList({"Sound 1", "s01.mp3"}));
}

TEST_F(ChangeSound, AnEmptyFolderLeavesOnlyAdd) {
    ASSERT_TRUE(Abrir());
    EXPECT_TRUE(Lista().isEmpty());
    // With no entries the label says none, and every per-sound and default button is disabled.
    EXPECT_EQ(Etiqueta(), "Default Sound: none");
    for (const char* nombre : {"BitBtnPlay", "BitBtnStop", "BitBtnBorrar", "BitBtnUsarComoPredeterminado",
                               "BitBtnPlayPredeterminado", "BitBtnStopPredeterminado"})
        EXPECT_FALSE(Control<QPushButton>(nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(Control<QPushButton>("BitBtnAgregar")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("BitBtnRestaurarSonidosDelSistema")->isEnabled());
}

TEST_F(ChangeSound, WithoutASoundsFolderItIsError500AndNotShown) {
    ASSERT_TRUE(QDir(psSonidos).removeRecursively());
    // Without the folder, Inicializar fails with a single Error box that starts with "Error 500"
    // and CR.
    EXPECT_FALSE(Abrir());
    ASSERT_EQ(paCajas.size(), 1);
    EXPECT_TRUE(paCajas[0].psTexto.startsWith(QStringLiteral("Error 500") + CR)) << paCajas[0].psTexto.toStdString();
    EXPECT_EQ(paCajas[0].psTipo, "Error");
}

TEST_F(ChangeSound, DeletingTheDefaultWarnsAndKeepsTheSetting) {
    Sonidos({"s1.mp3", "s3.mp3"});
    ASSERT_TRUE(Abrir(0, QStringLiteral("s3.mp3")));
    EXPECT_EQ(Etiqueta(), "Default Sound: Sound 3");
    // The reply 1 confirms the delete; the built-in is moved to Default, and the label turns to
    // none while the registry still holds nothing.
    Elegir("Sound 3");
    Clic("BitBtnBorrar");
    ASSERT_EQ(paCajas.size(), 1);
    EXPECT_EQ(paCajas[0].psTexto, QStringLiteral("This file is the default sound") + CR + CR +
                                      QStringLiteral("Are you sure you want to delete Sound 3?"));
    EXPECT_EQ(paCajas[0].psTipo, "Confirm");
    // piBotones is 1 for this confirmation box, as the expected value shows.
    EXPECT_EQ(paCajas[0].piBotones, 1);
    EXPECT_EQ(Lista(), QStringList({"Sound 1"}));
    EXPECT_FALSE(QFileInfo::exists(psSonidos + "s3.mp3"));
    EXPECT_TRUE(QFileInfo::exists(psQuitados + "s3.mp3")) << "a built-in sound is set aside, not deleted";
    EXPECT_EQ(Etiqueta(), "Default Sound: none");
    EXPECT_FALSE(Control<QPushButton>("BitBtnPlayPredeterminado")->isEnabled());
    EXPECT_EQ(Guardado(), "(nothing)") << "the stored default is not changed";
}

TEST_F(ChangeSound, CancelDeletesNothingAndAnOwnFileIsDeleted) {
    Sonidos({"s1.mp3", "Bell.WAV"});
    ASSERT_TRUE(Abrir());
    Elegir("Bell.wav");
    // The first delete is cancelled with 2; the second gets 1 and removes a non-built-in file
    // outright, with nothing kept in Default.
    paRespuestas << 2;
    Clic("BitBtnBorrar");
    EXPECT_TRUE(QFileInfo::exists(psSonidos + "Bell.WAV"));
    EXPECT_EQ(Lista(), QStringList({"Sound 1", "Bell.wav"}));
    Clic("BitBtnBorrar");
    ASSERT_EQ(paCajas.size(), 2);
    EXPECT_EQ(paCajas[1].psTexto, "Are you sure you want to delete Bell.wav?");
    EXPECT_FALSE(QFileInfo::exists(psSonidos + "Bell.WAV")) << "the entry's own file, whatever its letter case";
    EXPECT_FALSE(QFileInfo::exists(psQuitados + "Bell.WAV"));
    EXPECT_EQ(Lista(), QStringList({"Sound 1"}));
}

TEST_F(ChangeSound, RestoreBringsBackWhatWasDeletedAndTheSecondTimeThereIsNothing) {
    Sonidos({"s1.mp3", "s3.mp3", "beep.wav"});
    ASSERT_TRUE(Abrir());
    Elegir("Sound 3");
    Clic("BitBtnBorrar");
    ASSERT_EQ(Lista(), QStringList({"Sound 1", "beep.wav"}));
    // Files in the removed-sounds folder that are not exactly a built-in name stay there.
    Crear(psQuitados + "S4.mp3");
    Crear(psQuitados + "notas.txt");
    paCajas.clear();

    // Restore first asks and then reports; only exact built-in names move back, so S4.mp3 and
    // notas.txt stay in Default.
    Clic("BitBtnRestaurarSonidosDelSistema");
    EXPECT_EQ(Textos_Cajas(),
              QStringList({"Do you want to restore the system sounds?", "The sound files were restored"}));
    EXPECT_EQ(Lista(), QStringList({"Sound 1", "Sound 3", "beep.wav"}));
    EXPECT_TRUE(QFileInfo::exists(psSonidos + "s3.mp3"));
    EXPECT_TRUE(QFileInfo::exists(psQuitados + "S4.mp3"));
    EXPECT_FALSE(QFileInfo::exists(psSonidos + "S4.mp3"));

    paCajas.clear();
    // The second restore finds no built-in to move and only informs.
    Clic("BitBtnRestaurarSonidosDelSistema");
    EXPECT_EQ(Textos_Cajas(),
              QStringList({"Do you want to restore the system sounds?", "There are no files to restore"}));
    ASSERT_EQ(paCajas.size(), 2);
    EXPECT_EQ(paCajas[1].psTipo, "Information");
}

TEST_F(ChangeSound, RestoreWithoutAFolderDoesNotAsk) {
    Sonidos({"s1.mp3"});
    ASSERT_TRUE(Abrir(1));
    // With no Default folder the dialog skips the question and only informs, here in Spanish.
    Clic("BitBtnRestaurarSonidosDelSistema");
    EXPECT_EQ(Textos_Cajas(), QStringList({"No hay archivos por restaurar"}));
    EXPECT_EQ(paCajas[0].psTipo, "Información");
}

TEST_F(ChangeSound, AddingAFileThatAlreadyExistsCopiesNothing) {
    Sonidos({"s1.mp3"});
    Crear(psSonidos + "beep.wav", "original");
    const QString fuera = Carpeta_De_Prueba() + QStringLiteral("/fuera/");
    ASSERT_TRUE(QDir().mkpath(fuera));
    Crear(fuera + "beep.wav", "otro");
    Crear(fuera + "Nuevo Tono.WAV", "nuevo");
    ASSERT_TRUE(Abrir());
    QStringList filtros;
    QString elegido = fuera + "beep.wav";
    // The file chooser is replaced: it records the filter it is given and returns elegido, and an
    // empty name counts as a cancel.
    pDialogo->Fijar_Elegir_Archivo([&](QWidget*, const QString&, const QString& rsFiltro) {
        filtros << rsFiltro;
        return elegido;
    });

    // A name already present in Sounds gives "File already exists", and the file there keeps its
    // "original" contents.
    Clic("BitBtnAgregar");
    EXPECT_EQ(Textos_Cajas(), QStringList({"File already exists"}));
    QFile existente(psSonidos + "beep.wav");
    ASSERT_TRUE(existente.open(QIODevice::ReadOnly));
    EXPECT_EQ(existente.readAll(), "original");
    EXPECT_EQ(Lista(), QStringList({"Sound 1", "beep.wav"}));

    paCajas.clear();
    elegido = fuera + "Nuevo Tono.WAV";
    // A new file is copied in, the source stays, and the entry is added last and selected (row 2).
    Clic("BitBtnAgregar");
    EXPECT_TRUE(paCajas.isEmpty());
    EXPECT_EQ(Lista(), QStringList({"Sound 1", "beep.wav", "Nuevo Tono.wav"})) << "added at the end";
    EXPECT_EQ(Control<QListWidget>("ListBox")->currentRow(), 2);
    EXPECT_TRUE(QFileInfo::exists(psSonidos + "Nuevo Tono.WAV"));
    EXPECT_TRUE(QFileInfo::exists(fuera + "Nuevo Tono.WAV"));
    ASSERT_FALSE(filtros.isEmpty());
    EXPECT_EQ(filtros[0], "Supported files (*.wav *.mp3 *.wma *.aiff *.au);;WAV (*.wav);;MP3 (*.mp3);;WMA (*.wma);;"
                          "AIFF (*.aiff);;AU (*.au)");

    // Cancelled: nothing happens.
    paCajas.clear();
    // An empty choice is a cancel: no box and no new entry.
    elegido.clear();
    Clic("BitBtnAgregar");
    EXPECT_TRUE(paCajas.isEmpty());
    EXPECT_EQ(Lista().size(), 3);
}

// A FIFO would block the copy for ever.
TEST_F(ChangeSound, AddingSomethingThatIsNotAFileIsACopyError) {
    QString fifo = Carpeta_De_Prueba() + QStringLiteral("/tono.mp3");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(Abrir());
    // The chosen FIFO must end in "Copy Error" and "Not a regular file" without blocking, and no
    // file may appear in Sounds.
    pDialogo->Fijar_Elegir_Archivo([&](QWidget*, const QString&, const QString&) { return fifo; });
    Clic("BitBtnAgregar");
    EXPECT_EQ(Textos_Cajas(), QStringList({QStringLiteral("Copy Error") + CR + "Not a regular file"}));
    EXPECT_FALSE(QFileInfo::exists(psSonidos + "tono.mp3"));
    EXPECT_TRUE(Lista().isEmpty());
}

TEST_F(ChangeSound, UseAsDefaultSavesAndSaysSo) {
    Sonidos({"s1.mp3", "Alarm.MP3"});
    ASSERT_TRUE(Abrir());
    // Spies count the dialog's notice and the store's change signal; after the reply 1 the stored
    // value keeps the file's own case, Alarm.MP3, while the label shows the lower-case extension.
    QSignalSpy avisos(pDialogo.get(), &TfrmCambiarSonido::Default_Sound_Cambiado);
    QSignalSpy cambios(&pAlmacen, &TAlmacenAjustes::Ajustes_Cambiados);
    Elegir("Alarm.mp3");
    Clic("BitBtnUsarComoPredeterminado");
    EXPECT_EQ(Textos_Cajas(), QStringList({"Set as default: Alarm.mp3?"}));
    EXPECT_EQ(Guardado(), "Alarm.MP3");
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0][0].toString(), "Alarm.MP3");
    EXPECT_EQ(Etiqueta(), "Default Sound: Alarm.mp3");
    // The program's settings hold it, and those that follow them heard of it once.
    ASSERT_EQ(cambios.size(), 1);
    EXPECT_EQ(cambios[0][0].value<TAjustes>().psDefaultSound, "Alarm.MP3");
    EXPECT_EQ(pAlmacen.Ajustes().psDefaultSound, "Alarm.MP3");

    // Reopened with what was stored, the default is still Alarm.
    ASSERT_TRUE(Abrir(0, Guardado()));
    EXPECT_EQ(Etiqueta(), "Default Sound: Alarm.mp3");
}

// A default the settings file does not keep is not taken: the next start would not know it.
TEST_F(ChangeSound, UseAsDefaultThatDoesNotReadBackChangesNothing) {
    Sonidos({"s1.mp3", "Alarm.MP3"});
    ASSERT_TRUE(Abrir());
    // After Bloquear_Archivo on the user settings file the value cannot be read back, so although
    // the question was asked, the registry, store, label and signals all stay as they were.
    ASSERT_TRUE(Bloquear_Archivo(TRegistro::Archivo_Usuario()));
    QSignalSpy avisos(pDialogo.get(), &TfrmCambiarSonido::Default_Sound_Cambiado);
    QSignalSpy cambios(&pAlmacen, &TAlmacenAjustes::Ajustes_Cambiados);
    Elegir("Alarm.mp3");
    Clic("BitBtnUsarComoPredeterminado");
    EXPECT_EQ(Textos_Cajas(), QStringList({"Set as default: Alarm.mp3?"}));
    EXPECT_EQ(Guardado(), "(nothing)");
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_TRUE(cambios.isEmpty());
    EXPECT_EQ(pAlmacen.Ajustes().psDefaultSound, "s1.mp3");
    EXPECT_EQ(Etiqueta(), "Default Sound: Sound 1");
}

// Right-click below the last entry leaves nothing selected: the pop-up's commands then ask for a sound.
TEST_F(ChangeSound, WithoutASelectionASoundIsAskedFor) {
    Sonidos({"s1.mp3", "s2.mp3"});
    ASSERT_TRUE(Abrir());
    auto* lista = Control<QListWidget>("ListBox");
    const QRect segunda = lista->visualItemRect(lista->item(1));
    // A right-click on the second row selects it; a right-click 5 px above the viewport's bottom,
    // below both rows, clears the selection.
    QTest::mouseClick(lista->viewport(), Qt::RightButton, {}, segunda.center());
    EXPECT_EQ(lista->currentRow(), 1);
    QTest::mouseClick(lista->viewport(), Qt::RightButton, {}, QPoint(10, lista->viewport()->height() - 5));
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    // Each of the three menu actions asks for a sound instead of acting, so the list keeps both
    // entries.
    for (const char* accion : {"mPlay", "mBorrar", "mUsarComoPredeterminado"})
        Control<QAction>(accion)->trigger();
    EXPECT_EQ(Textos_Cajas(), QStringList(3, "Please choose a sound"));
    EXPECT_EQ(paCajas[0].psTipo, "Information");
    EXPECT_EQ(Lista().size(), 2);
}

TEST_F(ChangeSound, AFileThatWentAway) {
    Sonidos({"s1.mp3", "s2.mp3"});
    ASSERT_TRUE(Abrir());
    // Both files are removed after the list was filled: Play of Sound 2 says "File not found", and
    // Delete drops the entry without a question, so there is still only one box.
    ASSERT_TRUE(QFile::remove(psSonidos + "s2.mp3"));
    ASSERT_TRUE(QFile::remove(psSonidos + "s1.mp3"));
    Elegir("Sound 2");
    Clic("BitBtnPlay");
    EXPECT_EQ(Textos_Cajas(), QStringList({"File not found"}));
    Clic("BitBtnBorrar");
    EXPECT_EQ(Lista(), QStringList({"Sound 1"})) << "removed from the list without a question";
    EXPECT_EQ(paCajas.size(), 1);
    // The default sound vanished: its Play switches the label to none.
    Clic("BitBtnPlayPredeterminado");
    EXPECT_EQ(Etiqueta(), "Default Sound: none");
    EXPECT_FALSE(Control<QPushButton>("BitBtnPlayPredeterminado")->isEnabled());
}

TEST_F(ChangeSound, DeletingABuiltInWhenTheFolderCannotBeMadeIsError501) {
    Sonidos({"s1.mp3"});
    // A file at the Default path means the set-aside folder cannot be made: box 0 is the delete
    // question, box 1 is Error 501, and the sound stays.
    Crear(Carpeta_De_Prueba() + "/Default"); // a file where the folder should be
    ASSERT_TRUE(Abrir());
    Clic("BitBtnBorrar");
    ASSERT_EQ(paCajas.size(), 2);
    EXPECT_TRUE(paCajas[1].psTexto.startsWith(QStringLiteral("Error 501") + CR)) << paCajas[1].psTexto.toStdString();
    EXPECT_TRUE(QFileInfo::exists(psSonidos + "s1.mp3"));
    EXPECT_EQ(Lista(), QStringList({"Sound 1"}));
}

// Play and Stop go to the preview player; a file no decoder takes comes back as "Error 204"
// for the dialog's owner to show.
TEST_F(ChangeSound, PlayAndStop) {
    // A real wav and a file that is not sound, renamed to .mp3, both from the audio fixtures.
    ASSERT_TRUE(QFile::copy(FixturasAudio::Sonido(QStringLiteral("wav")), psSonidos + "tono.wav"));
    ASSERT_TRUE(QFile::copy(FixturasAudio::Archivo_Que_No_Es_Sonido(), psSonidos + "roto.mp3"));
    ASSERT_TRUE(Abrir(0, QStringLiteral("tono.wav")));
    // Error_Audio carries the dialog as its owner and the message text; the test checks both.
    QSignalSpy errores(&pSonidosOrg, &TSonidosOrganizer::Error_Audio);
    auto& reproductor = pSonidosOrg.MediaPlayerInterno.MediaPlayer();
    Clic("BitBtnPlayPredeterminado");
    EXPECT_TRUE(reproductor.Tocando());
    Clic("BitBtnStopPredeterminado");
    EXPECT_FALSE(reproductor.Tocando());

    // The undecodable file makes Play emit one Error_Audio with an "Error 204. " text instead of
    // showing a box.
    Elegir("roto.mp3");
    Clic("BitBtnPlay");
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores[0][0].value<QObject*>(), pDialogo.get());
    EXPECT_TRUE(errores[0][1].toString().startsWith("Error 204. ")) << errores[0][1].toString().toStdString();

    Elegir("tono.wav");
    Clic("BitBtnPlay");
    EXPECT_TRUE(reproductor.Tocando());
    EXPECT_FALSE(pSonidosOrg.pbLoopSound()) << "a preview plays once";
    pDialogo->close();
    EXPECT_FALSE(reproductor.Tocando()) << "closing the dialog stops the preview";
}

// Names with tabs, "%" and line breaks are file names like any other.
TEST_F(ChangeSound, OddNames) {
    // Tab, placeholder and newline characters stay as they are: the list shows the name with a
    // lower-case extension, the registry keeps it unchanged, and Delete removes the file. The
    // first row is already current, so no Elegir is needed.
    const QString raro = QStringLiteral("a\tb %1 %s\nc.WAV");
    Sonidos({raro});
    ASSERT_TRUE(Abrir());
    EXPECT_EQ(Lista(), QStringList({QStringLiteral("a\tb %1 %s\nc.wav")}));
    Clic("BitBtnUsarComoPredeterminado");
    EXPECT_EQ(Guardado(), raro);
    Clic("BitBtnBorrar");
    EXPECT_FALSE(QFileInfo::exists(psSonidos + raro));
    EXPECT_TRUE(Lista().isEmpty());
}

} // namespace
