' Late binding through the registered server, as a VBScript client of the suite sees it. The runner
' prepends the generated member checks (Sub CheckMembers) and reads the sentinel and the exit code:
' cscript under Wine ends silently on an unhandled error, so an early stop shows as a missing sentinel.
Option Explicit
Dim checks, failures, members, skippedMembers
checks = 0: failures = 0: members = 0: skippedMembers = 0

Sub Expect(name, ok)
  checks = checks + 1
  If ok <> True Then
    failures = failures + 1
    WScript.Echo "FAIL " & name
  End If
End Sub

' Err as the statement before left it, compared with what the server should have raised.
Sub ExpectError(name, number)
  checks = checks + 1
  If Err.Number <> number Then
    failures = failures + 1
    WScript.Echo "FAIL " & name & ": error " & Err.Number & " (" & Err.Description & "), wanted " & number
  End If
  Err.Clear
End Sub

Sub ErrorsCarryNumberDescriptionAndSource()
  On Error Resume Next
  Dim e, n, d, s, row
  Set e = CreateObject("MorielCommuns14.eTarifTools")
  Set row = CreateObject("MorielCommuns14.clsEtarifOrderRowItem")
  Err.Clear
  row.piRow = "pas un nombre"
  n = Err.Number: d = Err.Description: s = Err.Source
  Expect "type mismatch number", n = 13
  Expect "type mismatch description", d = "Type mismatch"
  Expect "type mismatch source", s = "MorielCommuns14.clsEtarifOrderRowItem"
  ' An Integer member given a value beyond 32767 overflows.
  Err.Clear
  row.piRow = 40000
  n = Err.Number: s = Err.Source
  Expect "overflow number", n = 6
  Expect "overflow source", s = "MorielCommuns14.clsEtarifOrderRowItem"
  Err.Clear
  row.NoSuchMember = 1
  ExpectError "unknown member", 438
  e.GetDataArray
  ExpectError "missing argument", 450
  e.GetDataArray "a", "b", "c"
  ExpectError "too many arguments", 450
  Dim ok
  ok = e.GetDataArray("a|b", "|", e)
  ExpectError "one argument too many is refused before anything runs", 450
End Sub

Sub ByReferenceAndOptionalArguments()
  On Error Resume Next
  Dim f, dest, ok
  Set f = CreateObject("MorielCommuns14.DocFich")
  dest = ""
  f.FusionneDocExt "<documents><donnees><doc/></donnees></documents>", dest, "1", "D0012", "Devis"
  ok = False
  ok = (dest = "<documents><donnees><dossier name=""Devis n" & Chr(176) & "D0012""><doc/><OrigineTrf Type=""1"" Code=""D0012""/></dossier></donnees></documents>")
  Expect "FusionneDocExt writes DocExtDest back (" & dest & ")", Err.Number = 0 And ok
  Err.Clear

  Dim e, a
  Set e = CreateObject("MorielCommuns14.eTarifTools")
  ' The delimiter left out is the declared default, CR LF.
  a = e.GetDataArray("un" & vbCrLf & "deux" & vbCrLf & "trois")
  ok = False
  ok = IsArray(a) And UBound(a) - LBound(a) = 2 And a(LBound(a)) = "un" And a(UBound(a)) = "trois"
  Expect "omitted optional argument takes its default", Err.Number = 0 And ok
  Err.Clear
  a = e.GetDataArray("x;y", ";")
  ok = False
  ok = UBound(a) - LBound(a) = 1 And a(LBound(a) + 1) = "y"
  Expect "given optional argument", Err.Number = 0 And ok
  Err.Clear

  ' A variable passed to a by-reference parameter that the member leaves alone keeps its value.
  Dim s, r
  s = "a b"
  r = e.URLEncode(s)
  Expect "URLEncode", Err.Number = 0 And r = "a%20b" And s = "a b"
  Err.Clear
End Sub

Sub ObjectsAndCollections()
  On Error Resume Next
  Dim reg, col, item, n, seen, ok
  Set reg = CreateObject("MorielCommuns14.VelaMorieliment")
  Expect "no collection before the registry is built", reg.G_ColDocument Is Nothing
  reg.InitSuivantGamme True
  Set col = reg.G_ColDocument
  Expect "collection returned", Err.Number = 0 And IsObject(col)
  Expect "one identity while alive", col Is reg.G_ColDocument
  n = col.Count
  Expect "collection has items", Err.Number = 0 And n > 0
  seen = 0
  For Each item In col
    If item.TypeDoc = col.Item(seen + 1).TypeDoc Then seen = seen + 1
  Next
  Expect "For Each visits every item in order (" & seen & " of " & n & ")", Err.Number = 0 And seen = n
  Err.Clear
  ' Item is the default member.
  ok = False
  ok = (col(1) Is col.Item(1))
  Expect "Item is the default member", Err.Number = 0 And ok
  Err.Clear
  Dim x
  Set x = col.Item(n + 1)
  ExpectError "position past the end", 9
  Set x = col.Item("no such key")
  ExpectError "missing key", 5

  ' A foreign object where one of ours is expected.
  Dim rows, dict
  Set rows = CreateObject("MorielCommuns14.clsETarifOrderRows")
  Set dict = CreateObject("Scripting.Dictionary")
  rows.Add dict
  ExpectError "foreign object refused", 13
  ' The script's own object in a Variant member comes back as itself; the script's array too.
  Dim holder, back
  Set holder = CreateObject("MorielCommuns14.StructVariable")
  Set holder.Valeur = dict
  ExpectError "a client's object into a Variant member", 0
  ' Set apart: under Resume Next a statement whose expression fails is skipped whole.
  ok = False
  ok = (holder.Valeur Is dict)
  Expect "a client's object comes back as itself", ok
  Err.Clear
  holder.Valeur = Array("a", 2)
  back = holder.Valeur
  ok = False
  ok = (UBound(back) = 1 And back(0) = "a" And back(1) = 2)
  Expect "a script's array comes back", ok
  Err.Clear
End Sub

Sub ETarifOrderWrittenAndReadBack()
  On Error Resume Next
  Dim o, i, r
  Set o = CreateObject("MorielCommuns14.clsETarifOrder")
  o.psCode = "CMD-42"
  o.psCustomerName = "Entreprise Dupr" & Chr(233)
  o.SetDelivery "1 rue des Lilas", "", "75001", "Paris"
  i = o.AddRow(1, "MK", "TRF", "VAL-9", 2.5)
  Expect "AddRow answers the position", Err.Number = 0 And i = 1
  Set r = o.Rows.Item(1)
  Expect "row read back", Err.Number = 0 And r.psMakerId = "MK" And r.pdQty = 2.5 And r.pdUnitPrice = 0 And r.psElemCodeValdrin = "VAL-9"
  Expect "order read back", o.psCode = "CMD-42" And o.psCustomerName = "Entreprise Dupr" & Chr(233) And o.Rows.Count = 1
  Err.Clear
End Sub

Sub TimeInThePrefixZone()
  On Error Resume Next
  Dim t, stamp
  Set t = CreateObject("MorielCommuns14.TimeTools")
  stamp = t.GetTimeStampUnix(DateSerial(2020, 1, 1))
  ' Midnight local time, whatever zone the prefix has, is within a day of the UTC stamp.
  Expect "GetTimeStampUnix near 1577836800 (" & stamp & ")", Err.Number = 0 And Abs(stamp - 1577836800) <= 14 * 3600
  Err.Clear
End Sub

Sub SpellingThroughTheEngine()
  On Error Resume Next
  ' The engine DLL is found beside the server, the French dictionary beside the script (the server's folder).
  Dim dico, sid, lex, blk, flags, errWord, repWord, block, n, text, here
  here = Left(WScript.ScriptFullName, InStrRev(WScript.ScriptFullName, "\"))
  Set dico = CreateObject("MorielCommuns14.MorielDico")
  sid = dico.SSCEVB_OpenSession()
  Expect "session opened (" & sid & ")", Err.Number = 0 And sid >= 0
  lex = dico.SSCEVB_OpenLex(sid, here & "fr_FR", 0)
  Expect "French dictionary opened (" & lex & ")", Err.Number = 0 And lex >= 0
  text = "Le ma" & Chr(231) & "on r" & Chr(233) & "pare la fa" & Chr(231) & "ade avec du cimment."
  blk = dico.SSCEVB_OpenBlock(sid, text, Len(text), Len(text) + 1, 1)
  Expect "block opened (" & blk & ")", Err.Number = 0 And blk >= 0
  errWord = "": repWord = ""
  flags = dico.SSCEVB_CheckBlock(sid, blk, 0, errWord, repWord)
  ' The accented words pass through the code page and the dictionary; the misspelt one is the first report.
  Expect "first report is the misspelt word (" & flags & ", " & errWord & ")", Err.Number = 0 And _
    (flags And dico.SSCE_MISSPELLED_WORD_RSLT) <> 0 And errWord = "cimment"
  Expect "replaced", dico.SSCEVB_ReplaceBlockWord(sid, blk, "ciment") = 0
  block = ""
  n = dico.SSCEVB_GetBlock(sid, blk, block)
  Expect "block read back (" & n & ": " & block & ")", Err.Number = 0 And n = Len(text) - 1 And _
    block = "Le ma" & Chr(231) & "on r" & Chr(233) & "pare la fa" & Chr(231) & "ade avec du ciment."
  Expect "nothing else to report", (dico.SSCEVB_CheckBlock(sid, blk, 0, errWord, repWord) And dico.SSCE_END_OF_BLOCK_RSLT) <> 0
  dico.SSCEVB_CloseBlock sid, blk
  ' Suggestions into the script's own arrays, passed by reference.
  Dim sugg(9), scores(9)
  n = dico.SSCEVB_Suggest(sid, "mond", 3, sugg, scores, 10)
  Expect "suggestions written back (" & n & ": " & sugg(0) & " " & scores(0) & ")", Err.Number = 0 And n > 0 And _
    sugg(0) <> "" And scores(0) > 0
  Err.Clear
  Dim tooFew(2), fewScores(2)
  n = dico.SSCEVB_Suggest(sid, "mond", 3, tooFew, fewScores, 32767)
  Expect "scores shorter than asked are refused (" & Err.Number & ")", Err.Number = 9
  Err.Clear
  dico.SSCEVB_CloseSession sid
  Expect "no error along the way", Err.Number = 0
  Err.Clear
End Sub

On Error Resume Next
CheckMembers
WScript.Echo "members: " & members & ", skipped: " & skippedMembers
ErrorsCarryNumberDescriptionAndSource
ByReferenceAndOptionalArguments
ObjectsAndCollections
ETarifOrderWrittenAndReadBack
TimeInThePrefixZone
SpellingThroughTheEngine
WScript.Echo "checks: " & checks & ", failures: " & failures
WScript.Echo "END OF LATE BINDING TESTS"
If failures > 200 Then failures = 200
WScript.Quit 10 + failures
