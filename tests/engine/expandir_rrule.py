#!/usr/bin/python3
"""Expands the repeat rules of a calendar with an implementation other than ours.

Reads the calendar with python3-icalendar and expands each VEVENT's RRULEs from its DTSTART with
python3-dateutil's rrulestr. Prints one line per event: its UID, then the first N occurrences as
wall-clock readings (YYYY-MM-DDTHH:MM:SS) in the event's zone, separated by spaces.
"""
import sys
from datetime import datetime
from zoneinfo import ZoneInfo

from dateutil.rrule import rruleset, rrulestr
from icalendar import Calendar


def inicio(evento):
    propiedad = evento["DTSTART"]
    texto = propiedad.to_ical().decode()
    hora = datetime.strptime(texto.rstrip("Z"), "%Y%m%dT%H%M%S")
    tzid = propiedad.params.get("TZID")
    if tzid:
        return hora.replace(tzinfo=ZoneInfo(tzid))
    if texto.endswith("Z"):
        return hora.replace(tzinfo=ZoneInfo("UTC"))
    return hora


def main():
    calendario = Calendar.from_ical(open(sys.argv[1], "rb").read())
    cuantas = int(sys.argv[2])
    for evento in calendario.walk("VEVENT"):
        desde = inicio(evento)
        reglas = evento.get("RRULE")
        if reglas is None:
            ocurrencias = [desde]
        else:
            if not isinstance(reglas, list):
                reglas = [reglas]
            conjunto = rruleset()
            for regla in reglas:
                conjunto.rrule(rrulestr(regla.to_ical().decode(), dtstart=desde))
            ocurrencias = []
            for ocurrencia in conjunto:
                ocurrencias.append(ocurrencia)
                if len(ocurrencias) == cuantas:
                    break
        print(str(evento["UID"]), *(o.strftime("%Y-%m-%dT%H:%M:%S") for o in ocurrencias))


main()
