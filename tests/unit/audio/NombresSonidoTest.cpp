/*
 * Checks the two-way mapping between built-in sound files named s<number>.mp3 and the display
 * names made from the legend of Leyenda_Sonido for a language plus that number. It also checks
 * that other file names keep their base name and get a lowercase extension, and that
 * Numero_De_Nombre_Interno matches with or without case.
 */
#include "common/NombresSonido.h"

#include <gtest/gtest.h>

using namespace NombresSonido;

TEST(SoundNames, DisplayNamesOfTheFilesInTheSoundsFolder) {
    struct Caso {
        const char* archivo;
        const char* ingles;
        const char* espanol;
    };
    // Only s1 to s50 with an mp3 extension, in any case, are built in: s50 is taken and s51 is
    // not. A 0, a leading zero, a wav extension or a missing number leaves the name, with only its
    // extension lowered.
    const Caso casos[] = {
        {"s1.mp3", "Sound 1", "Sonido 1"},
        {"s50.mp3", "Sound 50", "Sonido 50"},
        {"S2.MP3", "Sound 2", "Sonido 2"}, // a built-in sound whatever the case of its name
        {"s51.mp3", "s51.mp3", "s51.mp3"},
        {"s0.mp3", "s0.mp3", "s0.mp3"},
        {"s07.mp3", "s07.mp3", "s07.mp3"},
        {"s7.wav", "s7.wav", "s7.wav"},
        {"s.mp3", "s.mp3", "s.mp3"},
        {"Alarm.MP3", "Alarm.mp3", "Alarm.mp3"},
        {"Bell.WAV", "Bell.wav", "Bell.wav"},
        {"My.Chime.AIFF", "My.Chime.aiff", "My.Chime.aiff"},
        {"beep", "beep", "beep"},
    };
    for (const Caso& c : casos) {
        const QString archivo = QString::fromUtf8(c.archivo);
        EXPECT_EQ(Nombre_Para_Mostrar(archivo, Leyenda_Sonido(0)), QString::fromUtf8(c.ingles)) << c.archivo;
        EXPECT_EQ(Nombre_Para_Mostrar(archivo, Leyenda_Sonido(1)), QString::fromUtf8(c.espanol)) << c.archivo;
    }
}

TEST(SoundNames, DisplayNameToFileNameFollowsTheCurrentLanguage) {
    struct Caso {
        int lenguaje;
        const char* nombre;
        const char* archivo;
    };
    // The reverse direction takes the current language's legend in any case, one space and a
    // number from 1 to 50 with no leading zero. Extra spaces, a trailing space or any other name
    // come back unchanged.
    const Caso casos[] = {
        {0, "Sound 7", "s7.mp3"},      {0, "sOUND 50", "s50.mp3"},  {0, "Sound 51", "Sound 51"},
        {0, "Sound 0", "Sound 0"},     {0, "Sound 07", "Sound 07"}, {0, "Sound  7", "Sound  7"},
        {0, "Sound 7 ", "Sound 7 "},   {0, "Sonido 7", "Sonido 7"}, // the other language's legend is just a name
        {1, "Sonido 3", "s3.mp3"},     {1, "SONIDO 12", "s12.mp3"}, {1, "Sound 3", "Sound 3"},
        {0, "Alarm.mp3", "Alarm.mp3"}, {1, "beep.wav", "beep.wav"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Convertir_Sound_X_a_sX_mp3(QString::fromUtf8(c.nombre), Leyenda_Sonido(c.lenguaje)),
                  QString::fromUtf8(c.archivo))
            << c.nombre;
}

TEST(SoundNames, EveryBuiltInSoundGoesThereAndBackInBothLanguages) {
    for (int lenguaje : {0, 1})
        for (int n = 1; n <= piMaxSonidosInternos; ++n) {
            const QString archivo = QStringLiteral("s%1.mp3").arg(n);
            const QString nombre = Nombre_Para_Mostrar(archivo, Leyenda_Sonido(lenguaje));
            EXPECT_EQ(Convertir_Sound_X_a_sX_mp3(nombre, Leyenda_Sonido(lenguaje)), archivo);
            EXPECT_EQ(Numero_De_Nombre_Interno(nombre, Leyenda_Sonido(lenguaje), Qt::CaseSensitive), n);
        }
}

TEST(SoundNames, ExactComparisonTellsCaseApart) {
    EXPECT_EQ(Numero_De_Nombre_Interno(QStringLiteral("Sound 3"), QStringLiteral("Sound"), Qt::CaseSensitive), 3);
    // With the exact comparison a lowercase legend fails and gives 0. The case-insensitive
    // comparison accepts it and gives 3.
    EXPECT_EQ(Numero_De_Nombre_Interno(QStringLiteral("sound 3"), QStringLiteral("Sound"), Qt::CaseSensitive), 0);
    EXPECT_EQ(Numero_De_Nombre_Interno(QStringLiteral("sound 3"), QStringLiteral("Sound"), Qt::CaseInsensitive), 3);
}
