#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QPushButton;
class TAlmacenAjustes;
class TSonidosOrganizer;

namespace Organizer {

// The Sound Manager: lists the sounds folder, previews, adds, deletes and restores sounds and
// chooses the default one. Files are its only state; the list is rebuilt from the folder.
class TfrmCambiarSonido : public QDialog {
    Q_OBJECT
public:
    // The file chooser of Add: returns the chosen file, or an empty text when cancelled.
    using TElegirArchivo = std::function<QString(QWidget* rPadre, const QString& rsTitulo, const QString& rsFiltro)>;

    // rsAppDataSoundsAllUsers and rsAppDataDefaultAllUsers end with "/". rAlmacen holds the
    // default sound and stores a new one. rSonidos plays the previews; its failures come out of
    // its Error_Audio signal with this dialog as owner.
    TfrmCambiarSonido(const QString& rsAppDataSoundsAllUsers, const QString& rsAppDataDefaultAllUsers,
                      TAlmacenAjustes& rAlmacen, int riLenguaje, TSonidosOrganizer& rSonidos,
                      QWidget* rOwner = nullptr);
    ~TfrmCambiarSonido() override;

    // Title and captions; fills the list. False (after "Error 500") when the folder cannot be read.
    bool Inicializar(QWidget* rOwner, const QString& rsBotonCaption);

    // Tests: replaces the file dialog of Add.
    void Fijar_Elegir_Archivo(TElegirArchivo rElegir) { pElegirArchivo = std::move(rElegir); }

    // The filter list of Add's file dialog for riLenguaje.
    static QString Filtro_Archivos(int riLenguaje);

Q_SIGNALS:
    // Set As Default stored rsArchivo (a file name of the sounds folder) and the settings hold it;
    // the owner updates what it shows. Not sent when the file did not keep the new value.
    void Default_Sound_Cambiado(const QString& rsArchivo);

private:
    void Crear_Controles();
    void Fijar_Captions();
    bool Llenar_Lista();
    void Agregar_Entrada(const QString& rsArchivo);
    void Mostrar_Predeterminado();
    void Sin_Predeterminado();
    void Actualizar_Botones();
    // The selected entry, after "Please choose a sound" when there is none.
    QListWidgetItem* Seleccion_Elegida();
    QString Archivo_De(const QListWidgetItem* rEntrada) const;
    const QString& Default_Sound() const;
    void Error(const QString& rsMensaje);

    void BitBtnPlayPredeterminadoClick();
    void BitBtnStopPredeterminadoClick();
    void BitBtnPlayClick();
    void BitBtnStopClick();
    void BitBtnAgregarClick();
    void BitBtnBorrarClick();
    void BitBtnUsarComoPredeterminadoClick();
    void BitBtnRestaurarSonidosDelSistemaClick();
    void ListBoxMouseDown(const QPoint& rPunto);
    void FormClose();

    bool eventFilter(QObject* rObjeto, QEvent* rEvento) override;
    void done(int riResultado) override;

    QString psAppDataSoundsAllUsers;
    QString psAppDataDefaultAllUsers;
    TAlmacenAjustes& pAlmacen;
    QString psLeyendaSonido;
    int piLenguaje = 0;
    TSonidosOrganizer& pSonidos;
    TElegirArchivo pElegirArchivo;

    QGroupBox* GroupBoxPredeterminado = nullptr;
    QLabel* LabelSonidoPredeterminado = nullptr;
    QPushButton* BitBtnPlayPredeterminado = nullptr;
    QPushButton* BitBtnStopPredeterminado = nullptr;
    QGroupBox* GroupBoxSonidos = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton* BitBtnPlay = nullptr;
    QPushButton* BitBtnStop = nullptr;
    QPushButton* BitBtnAgregar = nullptr;
    QPushButton* BitBtnBorrar = nullptr;
    QPushButton* BitBtnUsarComoPredeterminado = nullptr;
    QPushButton* BitBtnRestaurarSonidosDelSistema = nullptr;
    QPushButton* BitBtnCerrar = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* mPlay = nullptr;
    QAction* mStop = nullptr;
    QAction* mAgregar = nullptr;
    QAction* mBorrar = nullptr;
    QAction* mUsarComoPredeterminado = nullptr;
};

} // namespace Organizer
