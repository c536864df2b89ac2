#pragma once
// The alert thread's reports travel as plain ints (codes another sender may use too, and codes the
// window ignores); the tests send and expect them by name.
#include "organizer/engine/uThreadAlerta.h"

constexpr int MsgError = static_cast<int>(Organizer::TMensajeThread::Error);
constexpr int MsgRecargar = static_cast<int>(Organizer::TMensajeThread::Recargar);
constexpr int MsgErrorGrave = static_cast<int>(Organizer::TMensajeThread::Error_Grave);

constexpr int ErrLectura = static_cast<int>(Organizer::TErrorThread::Lectura);
constexpr int ErrArchivoInvalido = static_cast<int>(Organizer::TErrorThread::Archivo_Invalido);
constexpr int ErrFaltaChimora = static_cast<int>(Organizer::TErrorThread::Falta_Chimora);
constexpr int ErrChimora = static_cast<int>(Organizer::TErrorThread::Error_Chimora);
constexpr int ErrChimoraNoInicio = static_cast<int>(Organizer::TErrorThread::Chimora_No_Inicio);
constexpr int ErrEscritura = static_cast<int>(Organizer::TErrorThread::Escritura);
