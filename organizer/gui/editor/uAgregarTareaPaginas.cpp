/*
 * Builds one stacked page for each reminder type from TipoUnaVez to TipoAnual, holds their
 * controls in arrays indexed by type, and keeps each page's summary in step with its controls. A
 * page creates only the groups its type needs. Later code tests one slot for null to learn what a
 * page holds: the start-time picker, RadioButtonDosHasta or the first weekday box. Llenar_Paginas
 * fills every page from one reminder while pbLlenando holds back summary refreshes.
 * Programa_De_Pagina reads a page back into a reminder, and Refrescar_Resumen shows that reminder
 * as the page's summary text. The hourly page also manages a list of up to eight hours.
 */
#include "organizer/gui/base/uControles.h"
#include "organizer/gui/base/uTextos.h"
#include "organizer/gui/editor/uAgregarTarea.h"

#include "common/FechaOle.h"
#include "common/NombresFecha.h"
#include "common/Reloj.h"
#include "common/TextoFecha.h"
#include "organizer/engine/uGrabarTarea.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/editor/uAgregarTareaFechas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace Organizer {

namespace {

// The most hours the hourly page's list can hold; Add is turned off at this count.
constexpr int kMaxHoras = 8;
// Suffixes for the weekday boxes' object names only; the shown day names come from NombresFecha.
constexpr std::array<const char*, 7> kDias = {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"};
// Suffixes for the month boxes' object names only; the shown month names come from NombresFecha.
constexpr std::array<const char*, 12> kMeses = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                                "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// Core of a control's object name for a type; for example, type 4 with "Dias" gives "Dos4Dias".
QString Nombre(int riTipo, const char* rsResto) {
    return QStringLiteral("Dos") + QString::number(riTipo) + QLatin1String(rsResto);
}

// Fallback time for the hourly pickers when the reminder holds none.
const QTime kOcho(8, 0);
// Hours and minutes in 12-hour form for the hourly page's pickers, without seconds.
const QString kFormatoHoras = QStringLiteral(" hh:mm AP");

} // namespace

// Pages are added to PageControl in type order, so the stack follows the type numbers. The monthly
// and hourly groups exist only once, so they are wired after the loop.
void TfrmAgregarTarea::Crear_Paginas() {
    for (int tipo = TipoUnaVez; tipo <= TipoAnual; ++tipo) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("TabSheet") + Nombre(tipo, ""));
        auto* capa = new QVBoxLayout(pagina);
        capa->setContentsMargins(16, 10, 16, 10);
        PageControl->addWidget(pagina);
        switch (tipo) {
        case TipoAlIniciar:
            Crear_Pagina_Al_Iniciar(pagina, capa);
            // The at-startup page has no schedule: it gets no end group, no summary and no page
            // connections, and Refrescar_Resumen skips its type.
            continue;
        case TipoUnaVez:
            Crear_Fila_Inicio(tipo, pagina, capa);
            CheckBoxDos1AutoDelete = Nuevo_Control<QCheckBox>(pagina, "CheckBoxDos1AutoDelete");
            capa->addWidget(CheckBoxDos1AutoDelete);
            break;
        case TipoSemanal:
            Crear_Fila_Inicio(tipo, pagina, capa);
            capa->addWidget(Crear_Grupo_Dias(tipo, pagina));
            break;
        case TipoMensual:
            Crear_Fila_Inicio(tipo, pagina, capa);
            Crear_Grupos_Mensual(pagina, capa);
            break;
        case TipoHoras:
            Crear_Fila_Inicio(tipo, pagina, capa);
            Crear_Grupos_Horas(pagina, capa);
            capa->addWidget(Crear_Grupo_Dias(tipo, pagina));
            break;
        // The daily and annual pages, and any other type not listed, get only the start row here.
        default:
            Crear_Fila_Inicio(tipo, pagina, capa);
            break;
        }
        // Only these four types can end at a date; Llenar_Paginas applies the same list again.
        if (tipo == TipoDiaria || tipo == TipoSemanal || tipo == TipoHoras || tipo == TipoAnual)
            capa->addWidget(Crear_Grupo_Hasta(tipo, pagina));
        Crear_Resumen(tipo, pagina, capa);
        Conectar_Pagina(tipo);
    }
    Conectar_Mensual();
    Conectar_Horas();
}

// Only a note and the start-with-system box, which Finalizar reads when saving.
void TfrmAgregarTarea::Crear_Pagina_Al_Iniciar(QWidget* rPagina, QVBoxLayout* rCapa) {
    GroupBoxDos5 = Nuevo_Control<QGroupBox>(rPagina, "GroupBoxDos5");
    auto* g = new QVBoxLayout(GroupBoxDos5);
    LabelDos5Nota = Nuevo_Control<QLabel>(GroupBoxDos5, "LabelDos5Nota");
    LabelDos5Nota->setWordWrap(true);
    CheckBoxDos5StartWithWindows = Nuevo_Control<QCheckBox>(GroupBoxDos5, "CheckBoxDos5StartWithWindows");
    g->addWidget(LabelDos5Nota);
    g->addWidget(CheckBoxDos5StartWithWindows);
    rCapa->addWidget(GroupBoxDos5);
    rCapa->addStretch(1);
}

// Start: date, time (not on the hourly page) and Now.
void TfrmAgregarTarea::Crear_Fila_Inicio(int riTipo, QWidget* rPagina, QVBoxLayout* rCapa) {
    const auto i = std::size_t(riTipo);
    auto* inicio = new QHBoxLayout;
    LabelDosFechaInicio[i] = Nuevo_Control<QLabel>(rPagina, QStringLiteral("Label") + Nombre(riTipo, "FechaInicio"));
    // The buffer behind qPrintable lasts until the end of this statement, which covers
    // Crear_Picker_Fecha setting the object name.
    DateTimePickerDosFechaInicio[i] =
        Crear_Picker_Fecha(qPrintable(QStringLiteral("DateTimePicker") + Nombre(riTipo, "FechaInicio")));
    inicio->addWidget(LabelDosFechaInicio[i]);
    inicio->addWidget(DateTimePickerDosFechaInicio[i]);
    // The hourly page leaves its start-time slot null; later code checks that slot or the type
    // instead.
    if (riTipo != TipoHoras) {
        DateTimePickerDosHoraInicio[i] =
            Crear_Picker_Hora(qPrintable(QStringLiteral("DateTimePicker") + Nombre(riTipo, "HoraInicio")));
        inicio->addWidget(DateTimePickerDosHoraInicio[i]);
    }
    BitBtnDosNow[i] = Nuevo_Control<QPushButton>(rPagina, QStringLiteral("BitBtn") + Nombre(riTipo, "Now"));
    BitBtnDosNow[i]->setAutoDefault(false);
    inicio->addWidget(BitBtnDosNow[i]);
    inicio->addStretch(1);
    rCapa->addLayout(inicio);
}

// Seven weekday boxes, four to a row: index d goes to row 1 + d / 4, column d % 4, so index 5
// lands at row 2, column 1. All and None take column 4.
QGroupBox* TfrmAgregarTarea::Crear_Grupo_Dias(int riTipo, QWidget* rPagina) {
    const auto i = std::size_t(riTipo);
    GroupBoxDosDias[i] = Nuevo_Control<QGroupBox>(rPagina, QStringLiteral("GroupBox") + Nombre(riTipo, "Dias"));
    auto* g = new QGridLayout(GroupBoxDosDias[i]);
    LabelDosRepetirEn[i] =
        Nuevo_Control<QLabel>(GroupBoxDosDias[i], QStringLiteral("Label") + Nombre(riTipo, "RepetirEn"));
    g->addWidget(LabelDosRepetirEn[i], 0, 0, 1, 4);
    for (int d = 0; d < 7; ++d) {
        CheckBoxDosDia[i][std::size_t(d)] = Nuevo_Control<QCheckBox>(
            GroupBoxDosDias[i], QStringLiteral("CheckBox") + Nombre(riTipo, kDias[std::size_t(d)]));
        g->addWidget(CheckBoxDosDia[i][std::size_t(d)], 1 + d / 4, d % 4);
    }
    BitBtnDosTodosDias[i] =
        Nuevo_Control<QPushButton>(GroupBoxDosDias[i], QStringLiteral("BitBtn") + Nombre(riTipo, "TodosDias"));
    BitBtnDosNingunoDias[i] =
        Nuevo_Control<QPushButton>(GroupBoxDosDias[i], QStringLiteral("BitBtn") + Nombre(riTipo, "NingunoDias"));
    BitBtnDosTodosDias[i]->setAutoDefault(false);
    BitBtnDosNingunoDias[i]->setAutoDefault(false);
    g->addWidget(BitBtnDosTodosDias[i], 1, 4);
    g->addWidget(BitBtnDosNingunoDias[i], 2, 4);
    return GroupBoxDosDias[i];
}

// Months are laid out in three rows of four and days eight to a row, so day 31 (index 30) lands at
// row 4, column 6, with the Last box right after it at column 7.
void TfrmAgregarTarea::Crear_Grupos_Mensual(QWidget* rPagina, QVBoxLayout* rCapa) {
    GroupBoxDos4Meses = Nuevo_Control<QGroupBox>(rPagina, "GroupBoxDos4Meses");
    auto* gm = new QGridLayout(GroupBoxDos4Meses);
    LabelDos4Meses = Nuevo_Control<QLabel>(GroupBoxDos4Meses, "LabelDos4Meses");
    gm->addWidget(LabelDos4Meses, 0, 0, 1, 4);
    for (int m = 0; m < 12; ++m) {
        CheckBoxDos4Mes[std::size_t(m)] = Nuevo_Control<QCheckBox>(
            GroupBoxDos4Meses, QStringLiteral("CheckBoxDos4") + QLatin1String(kMeses[std::size_t(m)]));
        gm->addWidget(CheckBoxDos4Mes[std::size_t(m)], 1 + m / 4, m % 4);
    }
    BitBtnDos4TodosMeses = Nuevo_Control<QPushButton>(GroupBoxDos4Meses, "BitBtnDos4TodosMeses");
    BitBtnDos4NingunoMeses = Nuevo_Control<QPushButton>(GroupBoxDos4Meses, "BitBtnDos4NingunoMeses");
    gm->addWidget(BitBtnDos4TodosMeses, 1, 4);
    gm->addWidget(BitBtnDos4NingunoMeses, 2, 4);
    rCapa->addWidget(GroupBoxDos4Meses);

    GroupBoxDos4Dias = Nuevo_Control<QGroupBox>(rPagina, "GroupBoxDos4Dias");
    auto* gd = new QGridLayout(GroupBoxDos4Dias);
    gd->setVerticalSpacing(2);
    LabelDos4Dias = Nuevo_Control<QLabel>(GroupBoxDos4Dias, "LabelDos4Dias");
    gd->addWidget(LabelDos4Dias, 0, 0, 1, 4);
    for (int d = 0; d < 31; ++d) {
        CheckBoxDos4d[std::size_t(d)] =
            Nuevo_Control<QCheckBox>(GroupBoxDos4Dias, QStringLiteral("CheckBoxDos4d") + QString::number(d + 1));
        CheckBoxDos4d[std::size_t(d)]->setText(QString::number(d + 1));
        gd->addWidget(CheckBoxDos4d[std::size_t(d)], 1 + d / 8, d % 8);
    }
    CheckBoxDos4dUltimo = Nuevo_Control<QCheckBox>(GroupBoxDos4Dias, "CheckBoxDos4dUltimo");
    gd->addWidget(CheckBoxDos4dUltimo, 4, 7);
    BitBtnDos4TodosDias = Nuevo_Control<QPushButton>(GroupBoxDos4Dias, "BitBtnDos4TodosDias");
    BitBtnDos4NingunoDias = Nuevo_Control<QPushButton>(GroupBoxDos4Dias, "BitBtnDos4NingunoDias");
    gd->addWidget(BitBtnDos4TodosDias, 1, 8);
    gd->addWidget(BitBtnDos4NingunoDias, 2, 8);
    rCapa->addWidget(GroupBoxDos4Dias);
    // With autoDefault off, none of these buttons becomes the one Enter presses.
    for (QPushButton* b : {BitBtnDos4TodosMeses, BitBtnDos4NingunoMeses, BitBtnDos4TodosDias, BitBtnDos4NingunoDias})
        b->setAutoDefault(false);
}

// Several times a day: a range with a step, or a list of hours, side by side.
void TfrmAgregarTarea::Crear_Grupos_Horas(QWidget* rPagina, QVBoxLayout* rCapa) {
    auto* modos = new QHBoxLayout;
    auto* grupoModo = new QButtonGroup(rPagina);
    auto* rango = new QVBoxLayout;
    // Both mode radios sit on the page, outside the group boxes that RadioButtonDos6RangeClick
    // disables, so the disabled mode can still be chosen.
    RadioButtonDos6Range = Nuevo_Control<QRadioButton>(rPagina, "RadioButtonDos6Range");
    grupoModo->addButton(RadioButtonDos6Range);
    GroupBoxDos6Rango = Nuevo_Control<QGroupBox>(rPagina, "GroupBoxDos6Rango");
    auto* gr = new QGridLayout(GroupBoxDos6Rango);
    LabelDos6StartTime = Nuevo_Control<QLabel>(GroupBoxDos6Rango, "LabelDos6StartTime");
    // The pickers are created without a parent; adding them to the layout reparents them into the
    // group box.
    DateTimePickerDos6StartTime = Crear_Picker_Hora("DateTimePickerDos6StartTime", kFormatoHoras);
    LabelDos6EndTime = Nuevo_Control<QLabel>(GroupBoxDos6Rango, "LabelDos6EndTime");
    DateTimePickerDos6EndTime = Crear_Picker_Hora("DateTimePickerDos6EndTime", kFormatoHoras);
    LabelDos6RepeatEvery = Nuevo_Control<QLabel>(GroupBoxDos6Rango, "LabelDos6RepeatEvery");
    ComboBoxDos6RepeatEvery = Nuevo_Control<QComboBox>(GroupBoxDos6Rango, "ComboBoxDos6RepeatEvery");
    ComboBoxDos6RepeatEvery->setMaxVisibleItems(20);
    gr->addWidget(LabelDos6StartTime, 0, 0);
    gr->addWidget(DateTimePickerDos6StartTime, 0, 1);
    gr->addWidget(LabelDos6EndTime, 1, 0);
    gr->addWidget(DateTimePickerDos6EndTime, 1, 1);
    gr->addWidget(LabelDos6RepeatEvery, 2, 0);
    gr->addWidget(ComboBoxDos6RepeatEvery, 2, 1);
    rango->addWidget(RadioButtonDos6Range);
    rango->addWidget(GroupBoxDos6Rango);
    rango->addStretch(1);

    auto* lista = new QVBoxLayout;
    RadioButtonDos6Hours = Nuevo_Control<QRadioButton>(rPagina, "RadioButtonDos6Hours");
    grupoModo->addButton(RadioButtonDos6Hours);
    GroupBoxDos6Horas = Nuevo_Control<QGroupBox>(rPagina, "GroupBoxDos6Horas");
    auto* gh = new QGridLayout(GroupBoxDos6Horas);
    DateTimePickerDos6Hora = Crear_Picker_Hora("DateTimePickerDos6Hora", kFormatoHoras);
    BitBtnDos6Agregar = Nuevo_Control<QPushButton>(GroupBoxDos6Horas, "BitBtnDos6Agregar");
    ListBoxDos6Horas = Nuevo_Control<QListWidget>(GroupBoxDos6Horas, "ListBoxDos6Horas");
    ListBoxDos6Horas->setFixedHeight(70);
    BitBtnDos6Borrar = Nuevo_Control<QPushButton>(GroupBoxDos6Horas, "BitBtnDos6Borrar");
    BitBtnDos6Agregar->setAutoDefault(false);
    BitBtnDos6Borrar->setAutoDefault(false);
    gh->addWidget(DateTimePickerDos6Hora, 0, 0);
    gh->addWidget(BitBtnDos6Agregar, 0, 1);
    gh->addWidget(ListBoxDos6Horas, 1, 0);
    gh->addWidget(BitBtnDos6Borrar, 1, 1, Qt::AlignTop);
    lista->addWidget(RadioButtonDos6Hours);
    lista->addWidget(GroupBoxDos6Horas);
    modos->addLayout(rango);
    modos->addLayout(lista);
    rCapa->addLayout(modos);
}

// Forever, or until a date and time.
QGroupBox* TfrmAgregarTarea::Crear_Grupo_Hasta(int riTipo, QWidget* rPagina) {
    const auto i = std::size_t(riTipo);
    // The end group's object name is "GroupBoxDos" plus the type, for example "GroupBoxDos3".
    GroupBoxDosHasta[i] = Nuevo_Control<QGroupBox>(rPagina, QStringLiteral("GroupBox") + Nombre(riTipo, ""));
    auto* g = new QGridLayout(GroupBoxDosHasta[i]);
    // Its own group keeps Forever and Until exclusive within this box.
    auto* grupo = new QButtonGroup(GroupBoxDosHasta[i]);
    RadioButtonDosSiempre[i] =
        Nuevo_Control<QRadioButton>(GroupBoxDosHasta[i], QStringLiteral("RadioButton") + Nombre(riTipo, "Siempre"));
    RadioButtonDosHasta[i] =
        Nuevo_Control<QRadioButton>(GroupBoxDosHasta[i], QStringLiteral("RadioButton") + Nombre(riTipo, "Hasta"));
    grupo->addButton(RadioButtonDosSiempre[i]);
    grupo->addButton(RadioButtonDosHasta[i]);
    LabelDosFechaFin[i] =
        Nuevo_Control<QLabel>(GroupBoxDosHasta[i], QStringLiteral("Label") + Nombre(riTipo, "FechaFin"));
    DateTimePickerDosFechaFin[i] =
        Crear_Picker_Fecha(qPrintable(QStringLiteral("DateTimePicker") + Nombre(riTipo, "FechaFin")));
    DateTimePickerDosHoraFin[i] =
        Crear_Picker_Hora(qPrintable(QStringLiteral("DateTimePicker") + Nombre(riTipo, "HoraFin")));
    g->addWidget(RadioButtonDosSiempre[i], 0, 0, 1, 4);
    g->addWidget(RadioButtonDosHasta[i], 1, 0);
    g->addWidget(LabelDosFechaFin[i], 1, 1);
    g->addWidget(DateTimePickerDosFechaFin[i], 1, 2);
    g->addWidget(DateTimePickerDosHoraFin[i], 1, 3);
    // Column 4 is empty and takes the spare width, so the pickers keep their natural size.
    g->setColumnStretch(4, 1);
    return GroupBoxDosHasta[i];
}

void TfrmAgregarTarea::Crear_Resumen(int riTipo, QWidget* rPagina, QVBoxLayout* rCapa) {
    const auto i = std::size_t(riTipo);
    LabelDosResumen[i] = Nuevo_Control<QLabel>(rPagina, QStringLiteral("Label") + Nombre(riTipo, "Resumen"));
    MemoDosResumen[i] = Nuevo_Control<QPlainTextEdit>(rPagina, QStringLiteral("Memo") + Nombre(riTipo, "Resumen"));
    MemoDosResumen[i]->setReadOnly(true);
    // Read-only and left out of the Tab order: it only displays the summary.
    MemoDosResumen[i]->setFocusPolicy(Qt::NoFocus);
    // Four lines (the hourly summary's) without a scroll bar.
    const int cuatroLineas =
        4 * MemoDosResumen[i]->fontMetrics().lineSpacing() +
        2 * (MemoDosResumen[i]->frameWidth() + qRound(MemoDosResumen[i]->document()->documentMargin())) + 2;
    // For example, a line spacing of 16, a frame of 1 and a margin of 4 give 64 + 2 × 5 + 2 = 76
    // pixels; 60 is the floor for small fonts.
    MemoDosResumen[i]->setMinimumHeight(std::max(60, cuatroLineas));
    rCapa->addWidget(LabelDosResumen[i]);
    rCapa->addWidget(MemoDosResumen[i], 1);
}

// Every change on a page refreshes that page's summary.
void TfrmAgregarTarea::Conectar_Pagina(int riTipo) {
    const auto i = std::size_t(riTipo);
    // Each page refreshes only its own summary; riTipo is captured by value, so every connection
    // keeps its own type.
    const auto refrescar = [this, riTipo] { Refrescar_Resumen(riTipo); };
    connect(DateTimePickerDosFechaInicio[i], &QDateEdit::dateChanged, this, refrescar);
    if (DateTimePickerDosHoraInicio[i])
        connect(DateTimePickerDosHoraInicio[i], &QTimeEdit::timeChanged, this, refrescar);
    // Now sets the start to the first whole minute after the click, taking date and time from one
    // value: 23:59:30 gives 00:00 of the next day, and exactly 10:00:00.000 gives 10:01.
    connect(BitBtnDosNow[i], &QPushButton::clicked, this, [this, i] {
        const double ahora = Reloj::Ahora();
        if (!DateTimePickerDosHoraInicio[i]) { // the hourly page: today
            DateTimePickerDosFechaInicio[i]->setDate(FechaOle::Fecha(ahora));
            return;
        }
        const double inicio = Siguiente_Minuto(ahora);
        DateTimePickerDosFechaInicio[i]->setDate(FechaOle::Fecha(inicio));
        DateTimePickerDosHoraInicio[i]->setTime(FechaOle::Tiempo(inicio));
    });
    // Only pages with an end group; both radios call RadioButtonSiempreClick, so one switch runs
    // it for the radio turned off and for the one turned on.
    if (RadioButtonDosHasta[i]) {
        connect(DateTimePickerDosFechaFin[i], &QDateEdit::dateChanged, this, refrescar);
        connect(DateTimePickerDosHoraFin[i], &QTimeEdit::timeChanged, this, refrescar);
        for (QRadioButton* r : {RadioButtonDosSiempre[i], RadioButtonDosHasta[i]})
            connect(r, &QRadioButton::toggled, this, [this, riTipo] { RadioButtonSiempreClick(riTipo); });
    }
    // A non-null first weekday box marks the pages that have weekday boxes (weekly and hourly).
    if (CheckBoxDosDia[i][0]) {
        for (QCheckBox* c : CheckBoxDosDia[i])
            connect(c, &QCheckBox::toggled, this, refrescar);
        // All and None only change the boxes; each box that actually changes refreshes the summary
        // through its own toggled signal.
        connect(BitBtnDosTodosDias[i], &QPushButton::clicked, this, [this, i] {
            for (QCheckBox* c : CheckBoxDosDia[i])
                c->setChecked(true);
        });
        connect(BitBtnDosNingunoDias[i], &QPushButton::clicked, this, [this, i] {
            for (QCheckBox* c : CheckBoxDosDia[i])
                c->setChecked(false);
        });
    }
}

void TfrmAgregarTarea::Conectar_Mensual() {
    const auto refrescar4 = [this] { Refrescar_Resumen(TipoMensual); };
    for (QCheckBox* c : CheckBoxDos4Mes)
        connect(c, &QCheckBox::toggled, this, refrescar4);
    for (QCheckBox* c : CheckBoxDos4d)
        connect(c, &QCheckBox::toggled, this, refrescar4);
    connect(CheckBoxDos4dUltimo, &QCheckBox::toggled, this, refrescar4);
    // Generic lambda, so the same code ticks the 12 month boxes and the 31 day boxes.
    const auto marcar = [](const auto& raCajas, bool rbMarcar) {
        for (QCheckBox* c : raCajas)
            c->setChecked(rbMarcar);
    };
    connect(BitBtnDos4TodosMeses, &QPushButton::clicked, this, [=, this] { marcar(CheckBoxDos4Mes, true); });
    connect(BitBtnDos4NingunoMeses, &QPushButton::clicked, this, [=, this] { marcar(CheckBoxDos4Mes, false); });
    // All leaves the last-day box as it was; None clears it too.
    connect(BitBtnDos4TodosDias, &QPushButton::clicked, this, [=, this] { marcar(CheckBoxDos4d, true); });
    connect(BitBtnDos4NingunoDias, &QPushButton::clicked, this, [=, this] {
        marcar(CheckBoxDos4d, false);
        CheckBoxDos4dUltimo->setChecked(false);
    });
}

void TfrmAgregarTarea::Conectar_Horas() {
    const auto refrescar6 = [this] { Refrescar_Resumen(TipoHoras); };
    connect(DateTimePickerDos6StartTime, &QTimeEdit::timeChanged, this, refrescar6);
    connect(DateTimePickerDos6EndTime, &QTimeEdit::timeChanged, this, refrescar6);
    connect(DateTimePickerDos6Hora, &QTimeEdit::timeChanged, this, refrescar6);
    connect(ComboBoxDos6RepeatEvery, &QComboBox::currentIndexChanged, this, refrescar6);
    // Changes of mode and of the list go through their click handlers, which refresh the summary
    // themselves.
    connect(RadioButtonDos6Range, &QRadioButton::toggled, this, &TfrmAgregarTarea::RadioButtonDos6RangeClick);
    connect(BitBtnDos6Agregar, &QPushButton::clicked, this, &TfrmAgregarTarea::BitBtnDos6AgregarClick);
    connect(BitBtnDos6Borrar, &QPushButton::clicked, this, &TfrmAgregarTarea::BitBtnDos6BorrarClick);
}

namespace {

// The letter a text underlines ("&Next": 'n'), null when it has none.
QChar Mnemonico(const QString& rsTexto) {
    // A trailing '&' has no letter after it and is ignored; for example, "R&&D &Save" skips the
    // doubled '&' and returns 's'.
    for (qsizetype i = 0; i + 1 < rsTexto.size(); ++i) {
        if (rsTexto[i] != u'&')
            continue;
        if (rsTexto[i + 1] != u'&')
            return rsTexto[i + 1].toLower();
        ++i; // "&&" is a plain '&'
    }
    return {};
}

// Each button gets the first letter of its text that nothing else on its page underlines; a
// button whose letters are all taken stays without one.
void Dar_Mnemonicos(const QList<QAbstractButton*>& raBotones, QSet<QChar>& fUsadas) {
    for (QAbstractButton* boton : raBotones) {
        QString texto = boton->text();
        // A button that already underlines a letter keeps it; Poner_Mnemonicos has already counted
        // that letter from the page.
        if (!Mnemonico(texto).isNull())
            continue;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const QChar letra = texto[i].toLower();
            // Comparing in lower case treats 'N' and 'n' as one letter; with 'n' taken, "None"
            // becomes "N&one".
            if (!letra.isLetterOrNumber() || fUsadas.contains(letra))
                continue;
            fUsadas.insert(letra);
            // QString::insert also changes texto, and the '&' goes just before the chosen letter.
            boton->setText(texto.insert(i, u'&'));
            break;
        }
    }
}

} // namespace

// The weekday and month boxes and their All / None buttons are reached with Alt and a letter
// that no other control of their page (or the wizard's buttons) uses. The 31 day boxes have too
// few letters to share: they are reached with Tab and Space.
void TfrmAgregarTarea::Poner_Mnemonicos() {
    // Works from the current texts, so it has to run after Poner_Textos_Paginas; setting the texts
    // again removes the '&' added here. The set holds the wizard buttons' letters, with both texts
    // the Next button can show, and those of every button and label under the page.
    const auto usadas_de = [this](const QWidget* rPagina) {
        QSet<QChar> usadas;
        for (const QString& texto :
             {BitBtnAnterior->text(), psBotonSiguiente1, psBotonSiguiente2, BitBtnCancelar->text()})
            usadas.insert(Mnemonico(texto));
        for (const QAbstractButton* boton : rPagina->findChildren<QAbstractButton*>())
            usadas.insert(Mnemonico(boton->text()));
        for (const QLabel* etiqueta : rPagina->findChildren<QLabel*>())
            usadas.insert(Mnemonico(etiqueta->text()));
        return usadas;
    };
    for (std::size_t i = 0; i < CheckBoxDosDia.size(); ++i) {
        if (!CheckBoxDosDia[i][0])
            continue;
        // The set comes from the page holding the weekday group, so no letter clashes with that
        // page's other controls.
        QSet<QChar> usadas = usadas_de(GroupBoxDosDias[i]->parentWidget());
        // All and None first: their short words have the fewest letters to choose from.
        QList<QAbstractButton*> botones{BitBtnDosTodosDias[i], BitBtnDosNingunoDias[i]};
        botones.append(QList<QAbstractButton*>(CheckBoxDosDia[i].begin(), CheckBoxDosDia[i].end()));
        Dar_Mnemonicos(botones, usadas);
    }
    // The month boxes and the days' buttons sit on one page, so they share one set.
    QSet<QChar> usadas = usadas_de(GroupBoxDos4Meses->parentWidget());
    QList<QAbstractButton*> meses{BitBtnDos4TodosMeses, BitBtnDos4NingunoMeses};
    meses.append(QList<QAbstractButton*>(CheckBoxDos4Mes.begin(), CheckBoxDos4Mes.end()));
    Dar_Mnemonicos(meses, usadas);
    // The days' All and None take what letters are left (the months' took theirs).
    Dar_Mnemonicos({BitBtnDos4TodosDias, BitBtnDos4NingunoDias, CheckBoxDos4dUltimo}, usadas);
}

// Every page but the at-startup one gets Start, Now and Summary; the end and weekday texts go only
// where those groups exist.
void TfrmAgregarTarea::Poner_Textos_Paginas() {
    for (int tipo = TipoUnaVez; tipo <= TipoAnual; ++tipo) {
        const auto i = std::size_t(tipo);
        if (tipo == TipoAlIniciar)
            continue;
        LabelDosFechaInicio[i]->setText(Texto(Lenguaje(), "Start", "Inicio"));
        BitBtnDosNow[i]->setText(Texto(Lenguaje(), "Now", "Hoy"));
        LabelDosResumen[i]->setText(Texto(Lenguaje(), "Summary", "Resumen"));
        if (RadioButtonDosHasta[i]) {
            RadioButtonDosSiempre[i]->setText(Texto(Lenguaje(), "Repeat Forever", "Siempre repetir"));
            RadioButtonDosHasta[i]->setText(Texto(Lenguaje(), "Repeat until:", "Repetir hasta:"));
            LabelDosFechaFin[i]->setText(Texto(Lenguaje(), "End", "Fin"));
        }
        if (CheckBoxDosDia[i][0]) {
            LabelDosRepetirEn[i]->setText(Texto(Lenguaje(), "Repeat on:", "Repetir en:"));
            for (int d = 0; d < 7; ++d)
                CheckBoxDosDia[i][std::size_t(d)]->setText(NombresFecha::Nombre_Dia_Semana(d + 1, Lenguaje()));
            BitBtnDosTodosDias[i]->setText(Texto(Lenguaje(), "All", "Todos"));
            BitBtnDosNingunoDias[i]->setText(Texto(Lenguaje(), "None", "Ninguno"));
        }
    }
    CheckBoxDos1AutoDelete->setText(Texto(Lenguaje(), "Auto Delete", "Borrar Automáticamente"));
    LabelDos4Meses->setText(Texto(Lenguaje(), "Months:", "Meses:"));
    for (int m = 0; m < 12; ++m)
        CheckBoxDos4Mes[std::size_t(m)]->setText(NombresFecha::Nombre_Mes(m + 1, Lenguaje()));
    LabelDos4Dias->setText(Texto(Lenguaje(), "Days:", "Días:"));
    CheckBoxDos4dUltimo->setText(Texto(Lenguaje(), "Last", "Último"));
    for (QPushButton* b : {BitBtnDos4TodosMeses, BitBtnDos4TodosDias})
        b->setText(Texto(Lenguaje(), "All", "Todos"));
    for (QPushButton* b : {BitBtnDos4NingunoMeses, BitBtnDos4NingunoDias})
        b->setText(Texto(Lenguaje(), "None", "Ninguno"));
    LabelDos5Nota->setText(Texto(Lenguaje(), "For this reminder to work, this option must be checked",
                                 "Para que este recordatorio funcione, esta opción tiene que estar habilitada"));
    CheckBoxDos5StartWithWindows->setText(
        Texto(Lenguaje(), "Automatically run Nerla Organizer when the computer starts",
              "Ejecutar Organizador Nerla automáticamente cuando inicia su computadora"));
    RadioButtonDos6Range->setText(Texto(Lenguaje(), "Range", "Rango"));
    LabelDos6StartTime->setText(Texto(Lenguaje(), "Start", "Inicio"));
    LabelDos6EndTime->setText(Texto(Lenguaje(), "End", "Fin"));
    LabelDos6RepeatEvery->setText(Texto(Lenguaje(), "Repeat Every", "Repetir Cada"));
    RadioButtonDos6Hours->setText(Texto(Lenguaje(), "Hours", "Horas"));
    BitBtnDos6Agregar->setText(Texto(Lenguaje(), "Add", "Agregar"));
    BitBtnDos6Borrar->setText(Texto(Lenguaje(), "Delete", "Borrar"));
    // Blocked so that rebuilding the entries does not refresh the hourly summary on every change.
    const QSignalBlocker bloqueo(ComboBoxDos6RepeatEvery);
    ComboBoxDos6RepeatEvery->clear();
    ComboBoxDos6RepeatEvery->addItem(Texto(Lenguaje(), "Hour", "Hora"));
    // The entries are "Hour", then "2 Hours" up to "20 Hours": index k stands for k + 1 hours, as
    // Programa_De_Pagina reads it.
    for (int k = 1; k < 20; ++k)
        ComboBoxDos6RepeatEvery->addItem(QString::number(k + 1) + Texto(Lenguaje(), " Hours", " Horas"));
}

void TfrmAgregarTarea::Llenar_Paginas(const TTipoTarea& rTarea) {
    // Holds back Refrescar_Resumen while every control is set; the summaries are built once at the
    // end.
    pbLlenando = true;
    // 0, or a value FechaOle does not accept, gives the fallback date.
    const auto fecha = [](double x, const QDate& rdPorOmision) {
        const QDate d = FechaOle::EsValida(x) && x != 0 ? FechaOle::Fecha(x) : QDate();
        return d.isValid() ? d : rdPorOmision;
    };
    const double ahora = Reloj::Ahora();
    const double propuesto = Inicio_Propuesto(ahora);
    // A value that is no date leaves a picker at the new reminder's value: the proposed start,
    // and the end of its day (a start proposed past midnight keeps start and end in order).
    const QDate inicio = fecha(rTarea.tdFechaInicio, FechaOle::Fecha(propuesto));
    // The start time follows the same rule: 0 or an invalid value takes the proposed start's time.
    const QTime horaInicio = rTarea.tdFechaInicio != 0 && FechaOle::EsValida(rTarea.tdFechaInicio)
                                 ? FechaOle::Tiempo(rTarea.tdFechaInicio)
                                 : FechaOle::Tiempo(propuesto);
    const QDate fin = fecha(rTarea.tdFechaFin, FechaOle::Fecha(propuesto));
    const QTime horaFin = rTarea.tdFechaFin != 0 && FechaOle::EsValida(rTarea.tdFechaFin)
                              ? FechaOle::Tiempo(rTarea.tdFechaFin)
                              : QTime(23, 59, 59);
    // Every page gets the same start and end, so each page begins from the reminder's dates
    // whichever type is shown.
    for (int tipo = TipoUnaVez; tipo <= TipoAnual; ++tipo) {
        const auto i = std::size_t(tipo);
        if (tipo == TipoAlIniciar)
            continue;
        DateTimePickerDosFechaInicio[i]->setDate(inicio);
        if (DateTimePickerDosHoraInicio[i])
            DateTimePickerDosHoraInicio[i]->setTime(horaInicio);
        if (RadioButtonDosHasta[i]) {
            DateTimePickerDosFechaFin[i]->setDate(fin);
            DateTimePickerDosHoraFin[i]->setTime(horaFin);
            (rTarea.tiSiempreRepetirHasta == 0 ? RadioButtonDosSiempre[i] : RadioButtonDosHasta[i])->setChecked(true);
        }
        // A day box is ticked when its number (1 to 7) appears in tsDiasSemana.
        if (CheckBoxDosDia[i][0])
            for (int d = 0; d < 7; ++d)
                CheckBoxDosDia[i][std::size_t(d)]->setChecked(rTarea.tsDiasSemana.contains(QString::number(d + 1)));
    }
    // Months and days are stored as two-digit numbers between commas: March is ",03,", and the
    // Last box is day 32, ",32,".
    const auto numero = [](int n) { return QLatin1Char(',') + Int_To_Str_Con_Ceros(n, 2) + QLatin1Char(','); };
    for (int m = 0; m < 12; ++m)
        CheckBoxDos4Mes[std::size_t(m)]->setChecked(rTarea.tsMeses.contains(numero(m + 1)));
    for (int d = 0; d < 31; ++d)
        CheckBoxDos4d[std::size_t(d)]->setChecked(rTarea.tsDias.contains(numero(d + 1)));
    CheckBoxDos4dUltimo->setChecked(rTarea.tsDias.contains(numero(32)));

    (rTarea.tiRangoHoras == 1 ? RadioButtonDos6Range : RadioButtonDos6Hours)->setChecked(true);
    // Any tiRangoHoras other than 1 selects the list mode above. A stored range time is read on
    // today's date, and text that converts to 0 gives 8:00.
    const auto hora = [&](const QString& rsTexto) {
        const double x = Convertir_HHMM_a_Fecha(FechaOle::Dia(ahora), rsTexto);
        return x != 0 ? FechaOle::Tiempo(x) : kOcho;
    };
    DateTimePickerDos6StartTime->setTime(hora(rTarea.tsRangoHoraInicio));
    DateTimePickerDos6EndTime->setTime(hora(rTarea.tsRangoHoraFin));
    // Repeating every n hours is index n - 1, kept within the 20 entries: 0 gives index 0 and 25
    // gives index 19.
    ComboBoxDos6RepeatEvery->setCurrentIndex(std::clamp(rTarea.tiRangoCadaHora - 1, 0, 19));
    ListBoxDos6Horas->clear();
    // An empty list is skipped, so split does not produce one empty entry.
    if (!rTarea.tsHorasLista.isEmpty())
        for (const QString& h : rTarea.tsHorasLista.split(QLatin1Char(',')))
            Insertar_Hora(h);
    // The Add picker always starts at 8:00.
    DateTimePickerDos6Hora->setTime(kOcho);
    CheckBoxDos1AutoDelete->setChecked(rTarea.tiAutoDelete == 1);
    pbLlenando = false;

    // With pbLlenando now off, these calls set the enabled states that follow from the loaded
    // choices and refresh those summaries; Refrescar_Resumenes then refreshes them all.
    for (int tipo : {TipoDiaria, TipoSemanal, TipoHoras, TipoAnual})
        RadioButtonSiempreClick(tipo);
    RadioButtonDos6RangeClick();
    Refrescar_Resumenes();
}

// Needs one of the four types with an end group, since it uses that group's controls without
// checking them.
void TfrmAgregarTarea::RadioButtonSiempreClick(int riTipo) {
    const auto i = std::size_t(riTipo);
    const bool hasta = RadioButtonDosHasta[i]->isChecked();
    LabelDosFechaFin[i]->setEnabled(hasta);
    DateTimePickerDosFechaFin[i]->setEnabled(hasta);
    DateTimePickerDosHoraFin[i]->setEnabled(hasta);
    Refrescar_Resumen(riTipo);
}

void TfrmAgregarTarea::RadioButtonDos6RangeClick() {
    const bool rango = RadioButtonDos6Range->isChecked();
    GroupBoxDos6Rango->setEnabled(rango);
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelDos6StartTime, DateTimePickerDos6StartTime, LabelDos6EndTime,
                                         DateTimePickerDos6EndTime, LabelDos6RepeatEvery, ComboBoxDos6RepeatEvery})
        w->setEnabled(rango);
    GroupBoxDos6Horas->setEnabled(!rango);
    for (QWidget* w :
         std::initializer_list<QWidget*>{DateTimePickerDos6Hora, BitBtnDos6Agregar, ListBoxDos6Horas, BitBtnDos6Borrar})
        w->setEnabled(!rango);
    // The list limits apply after the mode: even in list mode, Add stays off at eight hours and
    // Delete stays off on an empty list.
    if (ListBoxDos6Horas->count() >= kMaxHoras)
        BitBtnDos6Agregar->setEnabled(false);
    if (ListBoxDos6Horas->count() == 0)
        BitBtnDos6Borrar->setEnabled(false);
    Refrescar_Resumen(TipoHoras);
}

// The list keeps its entries in alphabetical order as they come in, as a sorted list box does.
void TfrmAgregarTarea::Insertar_Hora(const QString& rsHora) {
    int fila = 0;
    // Stops after every entry that is not greater, so equal texts go after the earlier ones,
    // compared ignoring case. Hours loaded by Llenar_Paginas keep this order; only Add sorts them
    // by time.
    while (fila < ListBoxDos6Horas->count() &&
           QString::compare(ListBoxDos6Horas->item(fila)->text(), rsHora, Qt::CaseInsensitive) <= 0)
        ++fila;
    ListBoxDos6Horas->insertItem(fila, rsHora);
}

// The texts in list order, which is what tsHorasLista is joined from.
QStringList TfrmAgregarTarea::Horas() const {
    QStringList horas;
    for (int fila = 0; fila < ListBoxDos6Horas->count(); ++fila)
        horas << ListBoxDos6Horas->item(fila)->text();
    return horas;
}

void TfrmAgregarTarea::BitBtnDos6AgregarClick() {
    // A full list only beeps.
    if (ListBoxDos6Horas->count() >= kMaxHoras) {
        QApplication::beep();
        Refrescar_Resumen(TipoHoras);
        return;
    }
    // The picker's time on today's date, converted to the list's text form.
    const QString texto =
        Convertir_Fecha_a_HHMM(Fecha_Hora(FechaOle::Fecha(Reloj::Ahora()), DateTimePickerDos6Hora->time()), true);
    // Duplicates are found by exact text.
    if (Horas().contains(texto)) {
        MessageBoxBeep(this, Texto(Lenguaje(), "Hour already exists", "La hora ya existe"), QStringLiteral("Error"), 0,
                       Lenguaje());
        return;
    }
    Insertar_Hora(texto);
    BitBtnDos6Borrar->setEnabled(true);
    if (ListBoxDos6Horas->count() >= kMaxHoras)
        BitBtnDos6Agregar->setEnabled(false);
    // Ascending by the 24-hour form, which the 12-hour texts do not sort by.
    QStringList horas = Horas();
    // Each pass leaves the earliest of the remaining hours at position i, comparing the times
    // converted by Convertir_HHMMAMPM_a_HHMM.
    for (qsizetype i = 0; i + 1 < horas.size(); ++i)
        for (qsizetype j = i + 1; j < horas.size(); ++j)
            if (Convertir_HHMMAMPM_a_HHMM(horas.at(i)) > Convertir_HHMMAMPM_a_HHMM(horas.at(j)))
                horas.swapItemsAt(i, j);
    // The rows keep their items and only take new texts, with repainting off while they change.
    ListBoxDos6Horas->setUpdatesEnabled(false);
    for (int fila = 0; fila < ListBoxDos6Horas->count(); ++fila)
        ListBoxDos6Horas->item(fila)->setText(horas.at(fila));
    ListBoxDos6Horas->setUpdatesEnabled(true);
    Refrescar_Resumen(TipoHoras);
}

void TfrmAgregarTarea::BitBtnDos6BorrarClick() {
    QListWidgetItem* elegida = ListBoxDos6Horas->currentItem();
    // Needs a current item that is also selected; otherwise the click only beeps.
    if (ListBoxDos6Horas->count() == 0 || !elegida || !elegida->isSelected()) {
        QApplication::beep();
    } else {
        // Deleting the item also takes it out of the list.
        delete elegida;
        if (ListBoxDos6Horas->count() == 0)
            BitBtnDos6Borrar->setEnabled(false);
        if (ListBoxDos6Horas->count() < kMaxHoras)
            BitBtnDos6Agregar->setEnabled(true);
    }
    Refrescar_Resumen(TipoHoras);
}

double TfrmAgregarTarea::Inicio(int riTipo) const {
    const auto i = std::size_t(riTipo);
    if (riTipo == TipoHoras) // the hourly start is taken at noon of its date
        return Fecha_Hora(DateTimePickerDosFechaInicio[i]->date(), QTime(12, 0));
    return Fecha_Hora(DateTimePickerDosFechaInicio[i]->date(), DateTimePickerDosHoraInicio[i]->time());
}

double TfrmAgregarTarea::Fin(int riTipo) const {
    const auto i = std::size_t(riTipo);
    return Fecha_Hora(DateTimePickerDosFechaFin[i]->date(), DateTimePickerDosHoraFin[i]->time());
}

// Reads one page into a fresh TTipoTarea with only its schedule fields set; Tarea_De_Controles
// adds the third page's fields.
TTipoTarea TfrmAgregarTarea::Programa_De_Pagina(int riTipo) const {
    TTipoTarea tarea;
    tarea.tiTareaTipo = riTipo;
    // The at-startup type has no schedule to read.
    if (riTipo == TipoAlIniciar)
        return tarea;
    const auto i = std::size_t(riTipo);
    tarea.tdFechaInicio = Inicio(riTipo);
    // The end date is stored even when Forever is chosen.
    if (RadioButtonDosHasta[i]) {
        tarea.tiSiempreRepetirHasta = RadioButtonDosHasta[i]->isChecked() ? 1 : 0;
        tarea.tdFechaFin = Fin(riTipo);
    }
    if (CheckBoxDosDia[i][0]) {
        QList<bool> dias;
        for (QCheckBox* c : CheckBoxDosDia[i])
            dias << c->isChecked();
        tarea.tsDiasSemana = Texto_Dias_Semana(dias);
    }
    switch (riTipo) {
    case TipoUnaVez:
        tarea.tiAutoDelete = CheckBoxDos1AutoDelete->isChecked() ? 1 : 0;
        break;
    case TipoMensual: {
        QList<bool> meses;
        for (QCheckBox* c : CheckBoxDos4Mes)
            meses << c->isChecked();
        tarea.tsMeses = Texto_Lista_Numeros(meses);
        QList<bool> dias;
        for (QCheckBox* c : CheckBoxDos4d)
            dias << c->isChecked();
        // The Last box goes in as the 32nd value, the ",32," that Llenar_Paginas looks for.
        dias << CheckBoxDos4dUltimo->isChecked();
        tarea.tsDias = Texto_Lista_Numeros(dias);
        break;
    }
    case TipoHoras: {
        const QDate hoy = FechaOle::Fecha(Reloj::Ahora());
        // 1 for the range, 2 for the list of hours.
        tarea.tiRangoHoras = RadioButtonDos6Range->isChecked() ? 1 : 2;
        // The range times pass through today's date only to be turned into text.
        tarea.tsRangoHoraInicio = Convertir_Fecha_a_HHMM(Fecha_Hora(hoy, DateTimePickerDos6StartTime->time()), false);
        tarea.tsRangoHoraFin = Convertir_Fecha_a_HHMM(Fecha_Hora(hoy, DateTimePickerDos6EndTime->time()), false);
        // Index k means every k + 1 hours.
        tarea.tiRangoCadaHora = ComboBoxDos6RepeatEvery->currentIndex() + 1;
        // Joined with commas, the separator Llenar_Paginas splits on.
        tarea.tsHorasLista = Horas().join(QLatin1Char(','));
        break;
    }
    default:
        break;
    }
    return tarea;
}

// Placed between the date and the time in the summary lines.
QString TfrmAgregarTarea::Fecha_Separador() const {
    return Texto(Lenguaje(), " at ", " a las ");
}

void TfrmAgregarTarea::Refrescar_Resumen(int riTipo) {
    // Skips while filling, for the at-startup type (it has no summary memo) and for any number
    // outside the page range.
    if (pbLlenando || riTipo == TipoAlIniciar || riTipo < TipoUnaVez || riTipo > TipoAnual)
        return;
    // Here the lines are joined with a bare newline; the saved summary uses CR LF.
    MemoDosResumen[std::size_t(riTipo)]->setPlainText(
        Lineas_Resumen(Programa_De_Pagina(riTipo), Lenguaje(), Fecha_Separador()).join(QLatin1Char('\n')));
}

void TfrmAgregarTarea::Refrescar_Resumenes() {
    for (int tipo = TipoUnaVez; tipo <= TipoAnual; ++tipo)
        Refrescar_Resumen(tipo);
}

} // namespace Organizer
