' Late-bound calls from VBScript, timed on the server and on the peer (peer.idl) for the same calls:
'   cscript //nologo late_bound.vbs [calls per repetition] [repetitions]
' Timer is a Single: under Wine it moves in steps of 1/256 s in the afternoon, so each loop starts on a step
' and runs long; the cost of the loop and of an assignment (timed in the same repetition) is taken off. One tab-separated line per call: the median nanoseconds per
' call of each side and the larger coefficient of variation of the two; then a sentinel, since cscript
' ends silently with status 0 on a script error.
Option Explicit

' The time at the start of a step of Timer, so that a loop's start is not off by up to a step.
Function Start()
  Dim t
  t = Timer
  Do
    Start = Timer
  Loop While Start = t
End Function

Function Elapsed(t0)
  Dim d
  d = Timer - t0
  If d < 0 Then d = d + 86400  ' midnight
  Elapsed = d
End Function

Function Baseline(o, n)
  Dim i, v, x, t
  x = 1
  t = Start()
  For i = 1 To n
    v = x
  Next
  Baseline = Elapsed(t)
End Function

Function LongGet(o, n)
  Dim i, v, t
  t = Start()
  For i = 1 To n
    v = o.MIM_BACKGROUND
  Next
  LongGet = Elapsed(t)
End Function

Function StringGet(o, n)
  Dim i, v, t
  t = Start()
  For i = 1 To n
    v = o.C_VALDRIN
  Next
  StringGet = Elapsed(t)
End Function

Function StringLet(o, n)
  Dim i, s, t
  s = valdrin
  t = Start()
  For i = 1 To n
    o.C_VALDRIN = s
  Next
  StringLet = Elapsed(t)
End Function

Function TwoArguments(o, n)
  Dim i, v, t
  t = Start()
  For i = 1 To n
    v = o.GetSpecificPrice("", "")
  Next
  TwoArguments = Elapsed(t)
End Function

Function OptionalOmitted(o, n)
  Dim i, t
  t = Start()
  For i = 1 To n
    o.SetDelivery "1 rue de la Paix", "", "75002", "PARIS"
  Next
  OptionalOmitted = Elapsed(t)
End Function

Function Timed(kind, o, n)
  Select Case kind
    Case 0: Timed = LongGet(o, n)
    Case 1: Timed = StringGet(o, n)
    Case 2: Timed = StringLet(o, n)
    Case 3: Timed = TwoArguments(o, n)
    Case 4: Timed = OptionalOmitted(o, n)
  End Select
End Function

Function Median(a)
  Dim i, j, x, n
  n = UBound(a)
  For i = 1 To n
    x = a(i)
    j = i - 1
    Do While j >= 0
      If a(j) <= x Then Exit Do
      a(j + 1) = a(j)
      j = j - 1
    Loop
    a(j + 1) = x
  Next
  If n Mod 2 = 0 Then Median = a(n \ 2) Else Median = (a(n \ 2) + a(n \ 2 + 1)) / 2
End Function

Function Variation(a)
  Dim i, mean, sq
  mean = 0
  For i = 0 To UBound(a)
    mean = mean + a(i)
  Next
  mean = mean / (UBound(a) + 1)
  sq = 0
  For i = 0 To UBound(a)
    sq = sq + (a(i) - mean) ^ 2
  Next
  If UBound(a) > 0 And mean > 0 Then Variation = Sqr(sq / UBound(a)) / mean Else Variation = 0
End Function

Function Number(x)
  Number = Replace(CStr(Round(x, 1)), ",", ".")
End Function

Dim calls, reps, moriel, tools, order, peer, valdrin, names, ours, peers, kind, rep, b, theirs, cv
calls = 200000
reps = 5
If WScript.Arguments.Count > 0 Then calls = CLng(WScript.Arguments(0))
If WScript.Arguments.Count > 1 Then reps = CLng(WScript.Arguments(1))

Set moriel = CreateObject("MorielCommuns14.MORIEL")
Set tools = CreateObject("MorielCommuns14.eTarifTools")
Set order = CreateObject("MorielCommuns14.clsETarifOrder")
Set peer = CreateObject("MC14BenchPeer.Peer")
' The peer holds the same text as the server, so that both copy the same string.
valdrin = tools.C_VALDRIN
peer.C_VALDRIN = valdrin

names = Array("Long property get", "String property get", "String property let", "method, two arguments", _
              "method, optional omitted")
Dim target(4)
Set target(0) = moriel
Set target(1) = tools
Set target(2) = tools
Set target(3) = tools
Set target(4) = order
For kind = 0 To 4
  ReDim ours(reps - 1)
  ReDim peers(reps - 1)
  ' A first round outside the timing, as the C++ side does.
  Timed kind, target(kind), calls \ 10 + 1
  Timed kind, peer, calls \ 10 + 1
  For rep = 0 To reps - 1
    b = Baseline(Nothing, calls)
    ours(rep) = (Timed(kind, target(kind), calls) - b) / calls * 1E9
    peers(rep) = (Timed(kind, peer, calls) - b) / calls * 1E9
  Next
  cv = Variation(ours)
  If Variation(peers) > cv Then cv = Variation(peers)
  WScript.Echo "VBScript late-bound call" & vbTab & names(kind) & vbTab & Number(Median(ours)) & vbTab & _
               Number(Median(peers)) & vbTab & Number(100 * cv)
Next
WScript.Echo "END OF CALL BENCHMARK"
WScript.Quit 0
