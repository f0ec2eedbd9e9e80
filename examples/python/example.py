#!/usr/bin/env python3
"""The library from Python, as an automation client (CI runs this file)."""
import datetime

import morielcommuns14 as mc

prefs = mc.CreateObject("MorielCommuns14.Preferences")     # late binding by programmatic identifier
print(prefs.PC_PREF_GEN_MONNAIE_LIB)                       # members are attributes, in any case

reg = mc.VelaMorieliment                                   # a global class: its predeclared instance
reg.InitSuivantGamme(True)                                 # by-reference arguments come back: (None, True)
print(len(reg.G_ColDocument), "document types")
for doc in reg.G_ColDocument:
    if doc.TypeDoc == mc.TypeDocument.TypeDoc_FactureClient:   # enumerations are IntEnum
        print(doc.LibelleDoc)

print(mc.TimeTools.GetTimeStampUnix(datetime.datetime(2024, 1, 1)))   # Date is datetime.datetime
try:
    mc.TimeTools.GetTimeStampUnix(datetime.datetime(2100, 1, 1))
except mc.AutomationError as e:                              # number, description, source
    print("error", e.number, e.description)
