' The server as the installer package left it: registered by the package's own registry table, loaded
' from the program folder, with a few members of each subsystem. The arguments are the program folder
' (ending in "\") and the type library's platform (win32 or win64, the package's architecture). The
' runner reads the sentinel and the exit code (10 means no failure).
Option Explicit
Dim checks, failures, folder, sh
checks = 0: failures = 0

Sub Expect(name, ok)
  checks = checks + 1
  If ok <> True Then
    failures = failures + 1
    WScript.Echo "FAIL " & name
  End If
End Sub

Function RegText(path)
  RegText = ""
  On Error Resume Next
  RegText = sh.RegRead(path)
End Function

Sub Registration()
  On Error Resume Next
  Dim clsid, libId, server
  clsid = RegText("HKCR\MorielCommuns14.Preferences\CLSID\")
  Expect "version-independent identifier (" & clsid & ")", Len(clsid) = 38
  Expect "versioned identifier names the same class", RegText("HKCR\MorielCommuns14.Preferences.1\CLSID\") = clsid
  Expect "current version", RegText("HKCR\MorielCommuns14.Preferences\CurVer\") = "MorielCommuns14.Preferences.1"
  server = RegText("HKCR\CLSID\" & clsid & "\InprocServer32\")
  Expect "the installed server (" & server & ")", LCase(server) = LCase(folder & "MorielCommuns14.dll")
  Expect "apartment threading", RegText("HKCR\CLSID\" & clsid & "\InprocServer32\ThreadingModel") = "Apartment"
  libId = RegText("HKCR\CLSID\" & clsid & "\TypeLib\")
  Expect "type library of the installed server", LCase(RegText("HKCR\TypeLib\" & libId & "\1.0\0\" & WScript.Arguments(1) & "\")) = LCase(server)
  Expect "type library named", RegText("HKCR\TypeLib\" & libId & "\1.0\") = "MorielCommuns14"
End Sub

Sub Members()
  On Error Resume Next
  Dim o, col, t, stamp, dest, ok
  ' Constants, by either identifier.
  Set o = CreateObject("MorielCommuns14.Preferences")
  Expect "Preferences by its version-independent identifier", Err.Number = 0 And o.PC_PREF_GEN_MONNAIE_LIB = "GENMON01"
  Err.Clear
  Set o = CreateObject("MorielCommuns14.MORIEL.1")
  Expect "MORIEL by its versioned identifier", Err.Number = 0 And o.PC_MargeBas = 10
  Err.Clear
  ' The document types' registry.
  Set o = CreateObject("MorielCommuns14.VelaMorieliment")
  o.InitSuivantGamme True
  Set col = o.G_ColDocument
  Expect "document types", Err.Number = 0 And col.Count > 0
  Err.Clear
  ' E-tariff tools and an order.
  Set o = CreateObject("MorielCommuns14.eTarifTools")
  Expect "URLEncode", Err.Number = 0 And o.URLEncode("a b") = "a%20b"
  Err.Clear
  Set o = CreateObject("MorielCommuns14.clsETarifOrder")
  Expect "order row added", Err.Number = 0 And o.AddRow(1, "MK", "TRF", "VAL-9", 2.5) = 1 And o.Rows.Count = 1
  Err.Clear
  ' Time.
  Set t = CreateObject("MorielCommuns14.TimeTools")
  stamp = t.GetTimeStampUnix(DateSerial(2020, 1, 1))
  Expect "GetTimeStampUnix (" & stamp & ")", Err.Number = 0 And Abs(stamp - 1577836800) <= 14 * 3600
  Err.Clear
  ' The merge of external documents.
  Set o = CreateObject("MorielCommuns14.DocFich")
  dest = ""
  o.FusionneDocExt "<documents><donnees><doc/></donnees></documents>", dest, "1", "D0012", "Devis"
  Expect "FusionneDocExt (" & dest & ")", Err.Number = 0 And InStr(dest, "<OrigineTrf Type=""1"" Code=""D0012""/>") > 0
  Err.Clear
End Sub

' The engine and the dictionary from the program folder.
Sub Spelling()
  On Error Resume Next
  Dim dico, sid, lex, blk, text, errWord, repWord, flags
  Set dico = CreateObject("MorielCommuns14.MorielDico")
  sid = dico.SSCEVB_OpenSession()
  lex = dico.SSCEVB_OpenLex(sid, folder & "fr_FR", 0)
  Expect "installed dictionary opened (" & sid & ", " & lex & ")", Err.Number = 0 And sid >= 0 And lex >= 0
  text = "Le ma" & Chr(231) & "on pose le cimment."
  blk = dico.SSCEVB_OpenBlock(sid, text, Len(text), Len(text) + 1, 1)
  errWord = "": repWord = ""
  flags = dico.SSCEVB_CheckBlock(sid, blk, 0, errWord, repWord)
  Expect "misspelt word found (" & flags & ", " & errWord & ")", Err.Number = 0 And _
    (flags And dico.SSCE_MISSPELLED_WORD_RSLT) <> 0 And errWord = "cimment"
  ' From the index installed beside the dictionary: the runner checks that nothing was built or cached.
  Dim sugg(4), scores(4), n, i, found
  n = dico.SSCEVB_Suggest(sid, errWord, 3, sugg, scores, 5)
  found = False
  For i = 0 To 4
    If sugg(i) = "ciment" Then found = True
  Next
  Expect "suggestions from the installed index (" & n & ": " & Join(sugg, " ") & ")", Err.Number = 0 And n > 0 And found
  dico.SSCEVB_CloseBlock sid, blk
  dico.SSCEVB_CloseSession sid
  Err.Clear
End Sub

On Error Resume Next
folder = WScript.Arguments(0)
Set sh = CreateObject("WScript.Shell")
Registration
Members
Spelling
WScript.Echo "checks: " & checks & ", failures: " & failures
WScript.Echo "END OF INSTALLED SERVER TESTS"
If failures > 200 Then failures = 200
WScript.Quit 10 + failures
