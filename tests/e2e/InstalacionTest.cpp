// cmake --install as a packager runs it: staged under DESTDIR, for a prefix with a blank and a
// "%", and the launcher entry it leaves read as the desktop reads it.
#include "EntornoPrueba.h"
#include "ImprimirTexto.h"
#include "platform/linux/EntradaAutostart.h"
#include "platform/linux/ExecEscritorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The keys of a desktop entry's groups, and every line a desktop would not accept.
struct TEntrada {
    // Each line of the form "[...]", in file order, with its brackets kept.
    QStringList paGrupos;
    // Filled only while exactly one group has been seen, whatever that group is named; keys of
    // later groups are neither stored nor checked.
    QMap<QString, QString> paClaves; // of [Desktop Entry]
    // Rejected lines as they stand, plus "cannot be read" for a file that will not open and
    // "twice: ..." for a repeated key.
    QStringList paErrores;
};

// Blank lines and "#" lines are skipped, and bracketed lines open a group. Any other line must
// match the key pattern and come after a group, or it is an error. In the first group a repeated
// key is also an error. A file that cannot be opened returns with that single error and no groups.
TEntrada Leer_Entrada(const QString& rsArchivo) {
    TEntrada entrada;
    QFile archivo(rsArchivo);
    if (!archivo.open(QIODevice::ReadOnly)) {
        entrada.paErrores << QStringLiteral("cannot be read");
        return entrada;
    }
    // Capture 1 is the key with its optional locale, capture 3 the value. For example,
    // "Name[es]=Organizador Nerla" gives "Name[es]" and "Organizador Nerla". Blanks around "=" do
    // not match, so "Name = x" becomes an error.
    static const QRegularExpression clave(QStringLiteral("^([A-Za-z0-9-]+(\\[[A-Za-z_@.]+\\])?)=(.*)$"));
    // Split on "\n" alone: the empty piece after a final newline is skipped. A "\r" stays on its
    // line, so "[Desktop Entry]\r" no longer ends with "]" and is reported as an error.
    const QStringList lineas = QString::fromUtf8(archivo.readAll()).split(u'\n');
    for (const QString& linea : lineas) {
        if (linea.isEmpty() || linea.startsWith(u'#'))
            continue;
        if (linea.startsWith(u'[') && linea.endsWith(u']')) {
            entrada.paGrupos << linea;
            continue;
        }
        const QRegularExpressionMatch m = clave.match(linea);
        // A key line before any group header is an error even when it matches the pattern.
        if (!m.hasMatch() || entrada.paGrupos.isEmpty())
            entrada.paErrores << linea;
        else if (entrada.paGrupos.size() == 1 && entrada.paClaves.contains(m.captured(1)))
            entrada.paErrores << QStringLiteral("twice: ") + linea;
        else if (entrada.paGrupos.size() == 1)
            entrada.paClaves.insert(m.captured(1), m.captured(3));
    }
    return entrada;
}

// The blank makes Exec need quoting. The "%" has to be escaped, because a lone "%" in a desktop
// Exec value starts a field code.
const QString Prefijo = QStringLiteral("/opt/Nerla Organizer 100%");

class Install : public ::testing::Test {
protected:
    // Every test installs afresh under its own DESTDIR, so a test that removes an installed file
    // does not leave that removal for the others.
    void SetUp() override {
        pEscenario = Carpeta_De_Prueba() + QStringLiteral("/escenario");
        QProcess cmake;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), pEscenario);
        cmake.setProcessEnvironment(env);
        // NERLA_CMAKE_COMMAND and NERLA_BUILD_DIR are compile-time definitions of this test. The
        // prefix goes through as one argument, blank and all.
        cmake.start(QStringLiteral(NERLA_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(NERLA_BUILD_DIR),
                                                          QStringLiteral("--prefix"), Prefijo});
        ASSERT_TRUE(cmake.waitForFinished(60000));
        // A failed install stops the test and shows cmake's standard error.
        ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().toStdString();
    }

    // The staging folder is joined with the prefix. For example, "/bin/Chimora" becomes pEscenario
    // + "/opt/Nerla Organizer 100%/bin/Chimora".
    QString Instalado(const QString& rsRuta) const { return pEscenario + Prefijo + rsRuta; }

    QString pEscenario;
};

TEST_F(Install, TheLauncherOpensTheInstalledProgramWithItsIcon) {
    const TEntrada lanzador = Leer_Entrada(Instalado(QStringLiteral("/share/applications/nerla-organizer.desktop")));
    EXPECT_EQ(lanzador.paErrores, QStringList());
    EXPECT_EQ(lanzador.paGrupos, QStringList{QStringLiteral("[Desktop Entry]")});
    const QMap<QString, QString>& c = lanzador.paClaves;
    EXPECT_EQ(c.value("Type"), "Application");
    EXPECT_EQ(c.value("Name"), "Nerla Organizer");
    EXPECT_EQ(c.value("Name[es]"), "Organizador Nerla");
    EXPECT_EQ(c.value("Terminal"), "false");

    // The full path of the installed program, without the staging folder, quoted for its blank.
    const QString programa = Prefijo + QStringLiteral("/bin/Organizer");
    // Once decoded, Exec must be exactly one argument: the path under the prefix, with no staging
    // folder in it.
    EXPECT_EQ(Decodificar_Exec(c.value("Exec")), QStringList{programa}) << c.value("Exec").toStdString();
    // The file itself is checked inside the staging tree, since the path in Exec leaves that tree
    // out.
    EXPECT_TRUE(QFileInfo(pEscenario + programa).isExecutable());
    EXPECT_TRUE(QFileInfo(Instalado(QStringLiteral("/bin/Chimora"))).isExecutable());
    // Qt's X11 windows take their class from the program's file name; the dock matches it here.
    EXPECT_EQ(c.value("StartupWMClass"), QFileInfo(programa).fileName());

    // Icon is a bare name. The file is found in the scalable hicolor folder under that name plus
    // ".svg" and compared byte for byte with NERLA_ICONO.
    QFile icono(Instalado(QStringLiteral("/share/icons/hicolor/scalable/apps/") + c.value("Icon") + ".svg"));
    QFile original(QStringLiteral(NERLA_ICONO));
    ASSERT_TRUE(icono.open(QIODevice::ReadOnly)) << icono.fileName().toStdString();
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(icono.readAll(), original.readAll());

    // Lists end with ";" and name one main category of the menu.
    for (const char* lista : {"Categories", "Keywords", "Keywords[es]"})
        EXPECT_TRUE(c.value(lista).endsWith(u';')) << lista;
    // SkipEmptyParts drops the empty piece after the final ";".
    const QStringList categorias = c.value("Categories").split(u';', Qt::SkipEmptyParts);
    EXPECT_TRUE(categorias.contains("Office") || categorias.contains("Utility")) << c.value("Categories").toStdString();
}

TEST_F(Install, TheStartEntryNamesTheSameProgramWithSilent) {
    const QString programa = Prefijo + QStringLiteral("/bin/Organizer");
    const QString inicio = Carpeta_De_Prueba() + QStringLiteral("/config/autostart/nerla-organizer.desktop");
    // The program path is quoted because the prefix has a blank. "silent" follows as a second
    // word.
    ASSERT_TRUE(Grabar_Entrada_Autostart(inicio, u'"' + programa + QStringLiteral("\" silent")));

    const TEntrada autostart = Leer_Entrada(inicio);
    const TEntrada lanzador = Leer_Entrada(Instalado(QStringLiteral("/share/applications/nerla-organizer.desktop")));
    EXPECT_EQ(autostart.paErrores, QStringList());
    // The entry shown at login and the launcher must agree on each of these keys.
    for (const char* llave : {"Type", "Name", "Name[es]", "Icon", "Terminal"})
        EXPECT_EQ(autostart.paClaves.value(llave), lanzador.paClaves.value(llave)) << llave;
    // Parentheses keep the braced list's comma out of the macro's argument list.
    EXPECT_EQ(Decodificar_Exec(autostart.paClaves.value("Exec")), (QStringList{programa, QStringLiteral("silent")}));
}

} // namespace

// The "/bin/.." part keeps the relative lookup the program does from its own folder, in both the
// installed and the built tree.
TEST_F(Install, TheHelpGuidesLieBesideTheProgramAsInTheBuildFolder) {
    // The program looks for them at <its folder>/../share/nerla-organizer/help in both trees.
    for (const char* guia : {"Help Nerla Organizer.html", "Ayuda Organizador Nerla.html"}) {
        QFile instalada(Instalado(QStringLiteral("/bin/../share/nerla-organizer/help/") + QString::fromUtf8(guia)));
        QFile compilada(qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/../share/nerla-organizer/help/") +
                        QString::fromUtf8(guia));
        ASSERT_TRUE(instalada.open(QIODevice::ReadOnly)) << guia;
        ASSERT_TRUE(compilada.open(QIODevice::ReadOnly)) << guia;
        const QByteArray contenido = instalada.readAll();
        EXPECT_EQ(contenido, compilada.readAll()) << guia;
        // Each guide is a whole HTML file, not an empty or partial copy.
        EXPECT_TRUE(contenido.startsWith("<!DOCTYPE html>")) << guia;
    }
}

// With the window library removed, --version must still succeed. "silent" must fail with exit code
// 2 and a message naming the missing file.
TEST_F(Install, TheTerminalModesRunWithoutTheWindowsAndTheProgramSaysWhenTheyAreMissing) {
    const QString programa = Instalado(QStringLiteral("/bin/Organizer"));
    const QString ventanas = Instalado(QStringLiteral("/lib/nerla-organizer/organizer_ventana.so"));
    ASSERT_TRUE(QFileInfo(ventanas).isFile());
    ASSERT_TRUE(QFile::remove(ventanas));

    QProcess version;
    // --version needs no windows, so it must work without the library.
    version.start(programa, {QStringLiteral("--version")});
    ASSERT_TRUE(version.waitForFinished(30000));
    EXPECT_EQ(version.exitCode(), 0) << version.readAllStandardError().toStdString();
    EXPECT_TRUE(version.readAllStandardOutput().startsWith("Nerla Organizer "));

    // Started as the resident program, it names what is missing instead of failing without a word.
    QProcess residente;
    residente.start(programa, {QStringLiteral("silent")});
    ASSERT_TRUE(residente.waitForFinished(30000));
    EXPECT_EQ(residente.exitCode(), 2);
    const QString errores = QString::fromLocal8Bit(residente.readAllStandardError());
    EXPECT_TRUE(errores.startsWith(QStringLiteral("Organizer cannot load its windows: "))) << errores.toStdString();
    EXPECT_TRUE(errores.contains(QStringLiteral("organizer_ventana.so"))) << errores.toStdString();
}
