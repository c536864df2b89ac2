/*
 * The Sound Manager dialog lists the files of the sounds folder, plays and stops them through
 * TSonidosOrganizer, adds copies of chosen files, deletes files and sets the default sound kept in
 * the settings. Each entry carries its real file name under RolArchivo, and every action finds the
 * file through Archivo_De and checks it on disk again before using it. Deleting a built-in sound
 * moves it to the defaults folder, and Restore System Sounds moves such files back and refills the
 * list. Inicializar must run before the dialog is shown, because it sets the captions and fills
 * the list; closing goes through done, which stops playback.
 */
#include "organizer/gui/sounds/uCambiarSonido.h"

#include "common/ArchivosPrivados.h"
#include "common/NombresSonido.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/gui/base/uControles.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/base/uTextos.h"
#include "organizer/gui/sounds/uArchivosSonido.h"
#include "platform/Ajustes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace Organizer {

namespace {

// Line separator inside error and confirmation texts: the code, the system's text and the path
// each go on their own line.
const QChar CR(0x000D);
// The role that holds the real file name of an entry, kept apart from the text shown.
constexpr int RolArchivo = Qt::UserRole;

class CursorOcupado {
public:
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

} // namespace

TfrmCambiarSonido::TfrmCambiarSonido(const QString& rsAppDataSoundsAllUsers, const QString& rsAppDataDefaultAllUsers,
                                     TAlmacenAjustes& rAlmacen, int riLenguaje, TSonidosOrganizer& rSonidos,
                                     QWidget* rOwner)
    : QDialog(rOwner), psAppDataSoundsAllUsers(rsAppDataSoundsAllUsers),
      psAppDataDefaultAllUsers(rsAppDataDefaultAllUsers), pAlmacen(rAlmacen),
      psLeyendaSonido(NombresSonido::Leyenda_Sonido(riLenguaje)), piLenguaje(riLenguaje == 1 ? 1 : 0),
      pSonidos(rSonidos) {
    setObjectName(QStringLiteral("frmCambiarSonido"));
    // The picker is kept in a member, and the Add handler calls it through that member. An empty
    // result means nothing was chosen.
    pElegirArchivo = [](QWidget* rPadre, const QString& rsTitulo, const QString& rsFiltro) {
        return QFileDialog::getOpenFileName(rPadre, rsTitulo, QString(), rsFiltro);
    };
    Crear_Controles();
}

TfrmCambiarSonido::~TfrmCambiarSonido() = default;

// Read from the settings on every call, so a default stored through Grabar is seen at once.
const QString& TfrmCambiarSonido::Default_Sound() const {
    return pAlmacen.Ajustes().psDefaultSound;
}

void TfrmCambiarSonido::Error(const QString& rsMensaje) {
    MessageBoxBeep(this, rsMensaje, QStringLiteral("Error"), 0, piLenguaje);
}

// The first filter combines all five types, and QFileDialog selects it when it opens; only that
// caption depends on the language.
QString TfrmCambiarSonido::Filtro_Archivos(int riLenguaje) {
    const QString primero = riLenguaje == 1 ? QStringLiteral("Archivos de sonido") : QStringLiteral("Supported files");
    return primero + QStringLiteral(" (*.wav *.mp3 *.wma *.aiff *.au);;WAV (*.wav);;MP3 (*.mp3);;WMA (*.wma);;"
                                    "AIFF (*.aiff);;AU (*.au)");
}

void TfrmCambiarSonido::Crear_Controles() {
    setFixedSize(476, 489);

    GroupBoxPredeterminado = Nuevo_Control<QGroupBox>(this, "GroupBoxPredeterminado");
    LabelSonidoPredeterminado = Nuevo_Control<QLabel>(GroupBoxPredeterminado, "LabelSonidoPredeterminado");
    LabelSonidoPredeterminado->setTextFormat(Qt::PlainText);
    BitBtnPlayPredeterminado = Nuevo_Control<QPushButton>(GroupBoxPredeterminado, "BitBtnPlayPredeterminado");
    BitBtnStopPredeterminado = Nuevo_Control<QPushButton>(GroupBoxPredeterminado, "BitBtnStopPredeterminado");
    auto* filaPredeterminado = new QHBoxLayout(GroupBoxPredeterminado);
    filaPredeterminado->addWidget(LabelSonidoPredeterminado, 1);
    filaPredeterminado->addWidget(BitBtnPlayPredeterminado);
    filaPredeterminado->addWidget(BitBtnStopPredeterminado);

    GroupBoxSonidos = Nuevo_Control<QGroupBox>(this, "GroupBoxSonidos");
    ListBox = Nuevo_Control<QListWidget>(GroupBoxSonidos, "ListBox");
    ListBox->setFixedSize(425, 273);
    ListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // Presses on the list area reach eventFilter before the list handles them, so a right-click
    // can make the item under the pointer current before the context menu opens.
    ListBox->viewport()->installEventFilter(this);
    auto nuevoBoton = [this](const char* rsNombre) {
        auto* boton = Nuevo_Control<QPushButton>(GroupBoxSonidos, rsNombre);
        return boton;
    };
    BitBtnPlay = nuevoBoton("BitBtnPlay");
    BitBtnStop = nuevoBoton("BitBtnStop");
    BitBtnAgregar = nuevoBoton("BitBtnAgregar");
    BitBtnBorrar = nuevoBoton("BitBtnBorrar");
    BitBtnUsarComoPredeterminado = nuevoBoton("BitBtnUsarComoPredeterminado");
    BitBtnRestaurarSonidosDelSistema = nuevoBoton("BitBtnRestaurarSonidosDelSistema");
    auto* rejilla = new QGridLayout(GroupBoxSonidos);
    rejilla->addWidget(ListBox, 0, 0, 1, 4, Qt::AlignHCenter);
    rejilla->addWidget(BitBtnPlay, 1, 0);
    rejilla->addWidget(BitBtnStop, 1, 1);
    rejilla->addWidget(BitBtnAgregar, 1, 2);
    rejilla->addWidget(BitBtnBorrar, 1, 3);
    rejilla->addWidget(BitBtnUsarComoPredeterminado, 2, 0, 1, 2);
    rejilla->addWidget(BitBtnRestaurarSonidosDelSistema, 2, 2, 1, 2);

    BitBtnCerrar = Nuevo_Control<QPushButton>(this, "BitBtnCerrar");
    // Enter does not press a button that happens to be first.
    for (QPushButton* boton : findChildren<QPushButton*>())
        boton->setAutoDefault(false);
    auto* filaCerrar = new QHBoxLayout;
    filaCerrar->addStretch(1);
    filaCerrar->addWidget(BitBtnCerrar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(GroupBoxPredeterminado);
    principal->addWidget(GroupBoxSonidos, 1);
    principal->addLayout(filaCerrar);

    PopupMenu = Nuevo_Control<QMenu>(this, "PopupMenu");
    // Each menu action is connected below to the same handler as its button, so both routes go
    // through Seleccion_Elegida and the same file checks.
    auto nuevaAccion = [this](const char* rsNombre) {
        auto* accion = PopupMenu->addAction(QString());
        accion->setObjectName(QLatin1String(rsNombre));
        return accion;
    };
    mPlay = nuevaAccion("mPlay");
    mStop = nuevaAccion("mStop");
    PopupMenu->addSeparator();
    mAgregar = nuevaAccion("mAgregar");
    mBorrar = nuevaAccion("mBorrar");
    PopupMenu->addSeparator();
    mUsarComoPredeterminado = nuevaAccion("mUsarComoPredeterminado");

    connect(BitBtnPlayPredeterminado, &QPushButton::clicked, this, &TfrmCambiarSonido::BitBtnPlayPredeterminadoClick);
    connect(BitBtnStopPredeterminado, &QPushButton::clicked, this, &TfrmCambiarSonido::BitBtnStopPredeterminadoClick);
    connect(BitBtnPlay, &QPushButton::clicked, this, &TfrmCambiarSonido::BitBtnPlayClick);
    connect(BitBtnStop, &QPushButton::clicked, this, &TfrmCambiarSonido::BitBtnStopClick);
    connect(BitBtnAgregar, &QPushButton::clicked, this, &TfrmCambiarSonido::BitBtnAgregarClick);
    connect(BitBtnBorrar, &QPushButton::clicked, this, &TfrmCambiarSonido::BitBtnBorrarClick);
    connect(BitBtnUsarComoPredeterminado, &QPushButton::clicked, this,
            &TfrmCambiarSonido::BitBtnUsarComoPredeterminadoClick);
    connect(BitBtnRestaurarSonidosDelSistema, &QPushButton::clicked, this,
            &TfrmCambiarSonido::BitBtnRestaurarSonidosDelSistemaClick);
    connect(BitBtnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(mPlay, &QAction::triggered, this, &TfrmCambiarSonido::BitBtnPlayClick);
    connect(mStop, &QAction::triggered, this, &TfrmCambiarSonido::BitBtnStopClick);
    connect(mAgregar, &QAction::triggered, this, &TfrmCambiarSonido::BitBtnAgregarClick);
    connect(mBorrar, &QAction::triggered, this, &TfrmCambiarSonido::BitBtnBorrarClick);
    connect(mUsarComoPredeterminado, &QAction::triggered, this, &TfrmCambiarSonido::BitBtnUsarComoPredeterminadoClick);
    // The request gives its position in viewport coordinates, so the viewport maps it to screen
    // coordinates.
    connect(ListBox, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& rPunto) { PopupMenu->popup(ListBox->viewport()->mapToGlobal(rPunto)); });
}

void TfrmCambiarSonido::Fijar_Captions() {
    // Neither group box has a title.
    GroupBoxPredeterminado->setTitle(QString());
    GroupBoxSonidos->setTitle(QString());
    LabelSonidoPredeterminado->setText(Texto(piLenguaje, "Default Sound:", "Sonido Predeterminado:"));
    const QString play = Texto(piLenguaje, "Play", "Escuchar");
    const QString stop = Texto(piLenguaje, "Stop", "Detener");
    BitBtnPlayPredeterminado->setText(play);
    BitBtnStopPredeterminado->setText(stop);
    BitBtnPlay->setText(play);
    BitBtnStop->setText(stop);
    BitBtnAgregar->setText(Texto(piLenguaje, "Add", "Agregar"));
    BitBtnBorrar->setText(Texto(piLenguaje, "Delete", "Borrar"));
    BitBtnUsarComoPredeterminado->setText(Texto(piLenguaje, "Set As Default", "Usar Como Predeterminado"));
    BitBtnRestaurarSonidosDelSistema->setText(
        Texto(piLenguaje, "Restore System Sounds", "Restaurar Sonidos Del Sistema"));
    BitBtnCerrar->setText(Texto(piLenguaje, "Close", "Cerrar"));
    // Menu texts are copied from the buttons, so these lines must come after the button captions
    // above.
    mPlay->setText(BitBtnPlay->text());
    mStop->setText(BitBtnStop->text());
    mAgregar->setText(BitBtnAgregar->text());
    mBorrar->setText(BitBtnBorrar->text());
    mUsarComoPredeterminado->setText(BitBtnUsarComoPredeterminado->text());
}

bool TfrmCambiarSonido::Inicializar(QWidget* rOwner, const QString& rsBotonCaption) {
    // The current window flags are passed along, because setParent with only a parent resets them
    // and would turn the dialog into a child widget.
    if (rOwner && rOwner != parentWidget())
        setParent(rOwner, windowFlags());
    setWindowTitle(rsBotonCaption);
    Fijar_Captions();
    // The result is Llenar_Lista's: false when the sounds folder cannot be read.
    return Llenar_Lista();
}

void TfrmCambiarSonido::Agregar_Entrada(const QString& rsArchivo) {
    auto* entrada = new QListWidgetItem(NombresSonido::Nombre_Para_Mostrar(rsArchivo, psLeyendaSonido), ListBox);
    // The file behind the entry: the shown name writes the extension in lower case, and on this
    // system "Bell.wav" would not open "Bell.WAV".
    entrada->setData(RolArchivo, rsArchivo);
}

bool TfrmCambiarSonido::Llenar_Lista() {
    CursorOcupado ocupado;
    // The list is cleared before the folder is read, so after Error 500 it stays empty.
    ListBox->clear();
    QStringList archivos;
    QString error;
    if (!Listar_Sonidos(psAppDataSoundsAllUsers, archivos, error)) {
        Error(QStringLiteral("Error 500") + CR + error);
        return false;
    }
    for (const QString& archivo : archivos)
        Agregar_Entrada(archivo);
    // The first row is selected, so Play and the other buttons act without a click first.
    if (ListBox->count() > 0)
        ListBox->setCurrentRow(0);
    Mostrar_Predeterminado();
    Actualizar_Botones();
    return true;
}

void TfrmCambiarSonido::Mostrar_Predeterminado() {
    // No default, or a default whose file is gone or is not a regular file, shows "none" and
    // disables the two default buttons.
    if (Default_Sound().isEmpty() || !QFileInfo(psAppDataSoundsAllUsers + Default_Sound()).isFile()) {
        Sin_Predeterminado();
        return;
    }
    // Named as its list entry is.
    LabelSonidoPredeterminado->setText(Texto(piLenguaje, "Default Sound: ", "Sonido Predeterminado: ") +
                                       NombresSonido::Nombre_Para_Mostrar(Default_Sound(), psLeyendaSonido));
    BitBtnPlayPredeterminado->setEnabled(true);
    BitBtnStopPredeterminado->setEnabled(true);
}

void TfrmCambiarSonido::Sin_Predeterminado() {
    LabelSonidoPredeterminado->setText(Texto(piLenguaje, "Default Sound: none", "Sonido Predeterminado: ninguno"));
    BitBtnPlayPredeterminado->setEnabled(false);
    BitBtnStopPredeterminado->setEnabled(false);
}

void TfrmCambiarSonido::Actualizar_Botones() {
    // Add stays enabled even when the list is empty; every other action needs an entry.
    const bool hay = ListBox->count() > 0;
    for (QPushButton* boton : {BitBtnPlay, BitBtnStop, BitBtnBorrar, BitBtnUsarComoPredeterminado})
        boton->setEnabled(hay);
    for (QAction* accion : {mPlay, mStop, mBorrar, mUsarComoPredeterminado})
        accion->setEnabled(hay);
    BitBtnAgregar->setEnabled(true);
    mAgregar->setEnabled(true);
}

QListWidgetItem* TfrmCambiarSonido::Seleccion_Elegida() {
    QListWidgetItem* entrada = ListBox->currentItem();
    // A current item alone is not enough: a right-click on empty space clears the selection, and
    // in that case the user is asked to choose instead of acting on a stale row.
    if (entrada && entrada->isSelected())
        return entrada;
    MessageBoxBeep(this, Texto(piLenguaje, "Please choose a sound", "Por favor selecciona un sonido"),
                   Texto(piLenguaje, "Information", "Información"), 0, piLenguaje);
    return nullptr;
}

QString TfrmCambiarSonido::Archivo_De(const QListWidgetItem* rEntrada) const {
    const QString archivo = rEntrada->data(RolArchivo).toString();
    // When the entry has no stored name, Convertir_Sound_X_a_sX_mp3 is applied to the text shown.
    return archivo.isEmpty() ? NombresSonido::Convertir_Sound_X_a_sX_mp3(rEntrada->text(), psLeyendaSonido) : archivo;
}

void TfrmCambiarSonido::BitBtnPlayPredeterminadoClick() {
    const QString ruta = psAppDataSoundsAllUsers + Default_Sound();
    // The file is checked again on each press; if the default was deleted in the meantime, the
    // label switches to none instead of playing.
    if (!Default_Sound().isEmpty() && QFileInfo(ruta).isFile())
        pSonidos.Play_Audio_Interno(this, ruta, false, true);
    else
        Sin_Predeterminado();
}

void TfrmCambiarSonido::BitBtnStopPredeterminadoClick() {
    pSonidos.Stop_Audio_Interno();
}

void TfrmCambiarSonido::BitBtnPlayClick() {
    const QListWidgetItem* entrada = Seleccion_Elegida();
    if (!entrada)
        return;
    const QString ruta = psAppDataSoundsAllUsers + Archivo_De(entrada);
    // A file that has disappeared since the list was filled gives the not-found message instead of
    // playback.
    if (QFileInfo(ruta).isFile())
        pSonidos.Play_Audio_Interno(this, ruta, false, true);
    else
        File_Not_Found(this, QString(), piLenguaje);
}

void TfrmCambiarSonido::BitBtnStopClick() {
    pSonidos.Stop_Audio_Interno();
}

void TfrmCambiarSonido::BitBtnAgregarClick() {
    // Playback stops before the file dialog opens.
    pSonidos.Stop_Audio_Interno();
    const QString elegido = pElegirArchivo(this, BitBtnAgregar->text(), Filtro_Archivos(piLenguaje));
    if (elegido.isEmpty())
        return;
    // Only the file name is kept: the copy goes directly into the sounds folder under the same
    // name.
    const QString nombre = QFileInfo(elegido).fileName();
    const QString destino = psAppDataSoundsAllUsers + nombre;
    // exists() follows symbolic links, so a link that points nowhere reads as absent; isSymLink
    // refuses that name too.
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink()) {
        Error(Texto(piLenguaje, "File already exists", "El archivo ya existe"));
        return;
    }
    // Reading a FIFO or a device would never end.
    if (!QFileInfo(elegido).isFile()) {
        Error(Texto(piLenguaje, "Copy Error", "Error al copiar") + CR +
              (QFileInfo::exists(elegido) ? Texto(piLenguaje, "Not a regular file", "No es un archivo normal")
                                          : Texto(piLenguaje, "File not found", "Archivo no encontrado")));
        return;
    }
    QFile origen(elegido);
    if (!origen.copy(destino)) {
        Error(Texto(piLenguaje, "Copy Error", "Error al copiar") + CR + origen.errorString());
        return;
    }
    // The new entry goes at the end and is selected, not into its sorted place; the order from
    // Listar_Sonidos comes back at the next Llenar_Lista.
    Agregar_Entrada(nombre);
    ListBox->setCurrentRow(ListBox->count() - 1);
    Actualizar_Botones();
}

void TfrmCambiarSonido::BitBtnBorrarClick() {
    pSonidos.Stop_Audio_Interno();
    QListWidgetItem* entrada = Seleccion_Elegida();
    if (!entrada)
        return;
    const QString nombreEntrada = entrada->text();
    // Whether a sound is built in is decided from the name shown, compared with case.
    const bool interno =
        NombresSonido::Numero_De_Nombre_Interno(nombreEntrada, psLeyendaSonido, Qt::CaseSensitive) != 0;
    const QString archivo = Archivo_De(entrada);
    const QString ruta = psAppDataSoundsAllUsers + archivo;
    // An entry whose file is already gone is removed from the list without asking.
    if (!QFileInfo(ruta).isFile()) {
        delete entrada;
        Actualizar_Botones();
        return;
    }
    // Compared with the stored default by exact file name.
    const bool esPredeterminado = archivo == Default_Sound();
    QString pregunta = piLenguaje == 1 ? QStringLiteral("¿Estás seguro de borrar el archivo ") + nombreEntrada + u'?'
                                       : QStringLiteral("Are you sure you want to delete ") + nombreEntrada + u'?';
    // Example: deleting the default asks "This file is the default sound", two line breaks, and
    // then the usual question.
    if (esPredeterminado)
        pregunta = Texto(piLenguaje, "This file is the default sound", "Este archivo es el sonido predeterminado") +
                   CR + CR + pregunta;
    // Only a result of 1 from the confirmation goes on.
    if (MessageBoxBeep(this, pregunta, Texto(piLenguaje, "Confirm", "Confirmación"), 1, piLenguaje) != 1)
        return;
    QString error;
    if (interno) {
        // Built-in sounds are set aside, so Restore System Sounds can bring them back.
        if (!Crear_Carpeta_Privada(psAppDataDefaultAllUsers)) {
            Error(QStringLiteral("Error 501") + CR +
                  Texto(piLenguaje, "Unable to create the folder", "No se pudo crear la carpeta") + CR +
                  psAppDataDefaultAllUsers);
            return;
        }
        // The set-aside copy replaces any file of the same name already in the defaults folder.
        if (!Mover_Reemplazando(ruta, psAppDataDefaultAllUsers + archivo, error)) {
            Error(QStringLiteral("Error 501") + CR + error + CR + ruta);
            return;
        }
    } else {
        QFile borrar(ruta);
        if (!borrar.remove()) {
            Error(QStringLiteral("Error 503") + CR + borrar.errorString() + CR + ruta);
            return;
        }
    }
    // The entry is removed only after the file was moved or deleted, so a failure leaves it in the
    // list. The stored default is not changed; the label just reads none.
    delete entrada;
    if (esPredeterminado)
        Sin_Predeterminado();
    Actualizar_Botones();
}

void TfrmCambiarSonido::BitBtnUsarComoPredeterminadoClick() {
    pSonidos.Stop_Audio_Interno();
    const QListWidgetItem* entrada = Seleccion_Elegida();
    if (!entrada)
        return;
    const QString archivo = Archivo_De(entrada);
    if (!QFileInfo(psAppDataSoundsAllUsers + archivo).isFile()) {
        File_Not_Found(this, QString(), piLenguaje);
        return;
    }
    // The confirmation names the entry by the same text the list shows.
    const QString pregunta = piLenguaje == 1 ? QStringLiteral("¿Usar como predeterminado: ") + entrada->text() + u'?'
                                             : QStringLiteral("Set as default: ") + entrada->text() + u'?';
    if (MessageBoxBeep(this, pregunta, Texto(piLenguaje, "Confirm", "Confirmación"), 1, piLenguaje) != 1)
        return;
    // A default the file did not keep would be lost at the next start: the label goes on showing
    // the one in force.
    if (pAlmacen.Grabar({{LlavePrograma, ClaveDefaultSound.Nombre(), archivo,
                          [archivo](TAjustes& fAjustes) { fAjustes.psDefaultSound = archivo; }}}) != 1)
        return;
    // The signal and the label change happen only after Grabar returned 1, so neither runs when
    // the setting was not stored.
    Q_EMIT Default_Sound_Cambiado(archivo);
    LabelSonidoPredeterminado->setText(Texto(piLenguaje, "Default Sound: ", "Sonido Predeterminado: ") +
                                       entrada->text());
    BitBtnPlayPredeterminado->setEnabled(true);
    BitBtnStopPredeterminado->setEnabled(true);
}

void TfrmCambiarSonido::BitBtnRestaurarSonidosDelSistemaClick() {
    // restaurados counts matching files, whether their move succeeded or not; fallo records
    // whether any move failed.
    int restaurados = 0;
    bool fallo = false;
    // Without the defaults folder there is no question, and the "no files" message follows.
    if (QFileInfo(psAppDataDefaultAllUsers).isDir()) {
        if (MessageBoxBeep(this,
                           Texto(piLenguaje, "Do you want to restore the system sounds?",
                                 "¿Quieres restaurar los sonidos del sistema?"),
                           Texto(piLenguaje, "Confirm", "Confirmación"), 1, piLenguaje) != 1)
            return;
        CursorOcupado ocupado;
        QStringList archivos;
        QString error;
        if (!Listar_Archivos(psAppDataDefaultAllUsers, archivos, error)) {
            Error(QStringLiteral("Error 502") + CR + error);
            return;
        }
        // Sorted, so the moves and any error messages come in the same order every time.
        archivos.sort();
        for (const QString& archivo : archivos) {
            const int numero = NombresSonido::Numero_De_Archivo_Interno(archivo);
            // Exactly "sN.mp3": other files in that folder are not ours to move.
            if (!numero || archivo != u's' + QString::number(numero) + QStringLiteral(".mp3"))
                continue;
            // Counted before the move, so a file that fails still makes the list refill below.
            // Example: a folder holding "s3.mp3" and "S4.MP3" moves only s3.mp3, and restaurados
            // ends at 1.
            ++restaurados;
            const QString origen = psAppDataDefaultAllUsers + archivo;
            if (!Mover_Reemplazando(origen, psAppDataSoundsAllUsers + archivo, error)) {
                fallo = true;
                // Each failure is reported on its own, and the loop goes on with the remaining
                // files.
                Error(QStringLiteral("Error 504") + CR + error + CR + origen);
            }
        }
    }
    // The list is refilled whenever a file matched. The success message appears only when no move
    // failed, and "no files" appears only when nothing matched and nothing failed.
    if (restaurados > 0) {
        if (!Llenar_Lista())
            return;
        if (!fallo)
            MessageBoxBeep(
                this, Texto(piLenguaje, "The sound files were restored", "Los archivos de sonido fueron restaurados"),
                Texto(piLenguaje, "Information", "Información"), 0, piLenguaje);
    } else if (!fallo) {
        MessageBoxBeep(this, Texto(piLenguaje, "There are no files to restore", "No hay archivos por restaurar"),
                       Texto(piLenguaje, "Information", "Información"), 0, piLenguaje);
    }
}

void TfrmCambiarSonido::ListBoxMouseDown(const QPoint& rPunto) {
    // A right-click on an item makes it current. A right-click on empty space leaves no current
    // row and no selection, so the menu actions ask the user to choose.
    QListWidgetItem* entrada = ListBox->itemAt(rPunto);
    if (entrada) {
        ListBox->setCurrentItem(entrada);
    } else {
        ListBox->setCurrentRow(-1);
        ListBox->clearSelection();
    }
}

bool TfrmCambiarSonido::eventFilter(QObject* rObjeto, QEvent* rEvento) {
    if (rObjeto == ListBox->viewport() && rEvento->type() == QEvent::MouseButtonPress) {
        const auto* raton = static_cast<QMouseEvent*>(rEvento);
        if (raton->button() == Qt::RightButton) {
            ListBoxMouseDown(raton->position().toPoint());
            // Returning false lets the list handle the press as usual, and the context-menu
            // request that follows opens PopupMenu.
            return false;
        }
    }
    return QDialog::eventFilter(rObjeto, rEvento);
}

void TfrmCambiarSonido::FormClose() {
    // Stops whatever this dialog started playing.
    pSonidos.Stop_Audio_Interno();
}

// reject from the Close button or Esc, and accept, all end here, so playback stops each time the
// dialog closes this way.
void TfrmCambiarSonido::done(int riResultado) {
    FormClose();
    QDialog::done(riResultado);
}

} // namespace Organizer
