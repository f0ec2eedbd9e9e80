// The server's calls from C++, timed beside the peer's (peer.idl) for the same calls:
//   invoke_bench.exe [calls per repetition] [repetitions] [call]
// (with a call's name, only the rows of that call, and with "ours:" before it only the server's side: for
// a profiler)
// Late binding: IDispatch::Invoke on both, the peer's being the platform's ITypeInfo::Invoke. Early
// binding: the dual interfaces' vtable slots, called as a compiled client calls them, the peer's being
// plain C++ functions. Each repetition times the calls on both sides back to back with
// QueryPerformanceCounter, so that a busy spell of the machine hits both; one line per call gives the
// median nanoseconds per call of each side and the larger coefficient of variation of the two
// (tab-separated, for scripts/windows_bench.sh).
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "peer.h"
#include "support/dual_slot.h"

namespace {

[[noreturn]] void fail(const char* what, HRESULT hr) {
  std::printf("FAIL %s: 0x%08lx\n", what, static_cast<unsigned long>(hr));
  std::exit(1);
}

IDispatch* create(const wchar_t* progId) {
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(progId, &clsid);
  if (FAILED(hr)) fail("CLSIDFromProgID", hr);
  IDispatch* d = nullptr;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d));
  if (FAILED(hr)) fail("CoCreateInstance", hr);
  return d;
}

DISPID idOf(IDispatch* d, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  const HRESULT hr = d->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) fail("GetIDsOfNames", hr);
  return id;
}

// One call as a client compiled against IDispatch makes it, its arguments prepared once.
struct Call {
  IDispatch* target;
  DISPID id;
  WORD flags;
  std::vector<VARIANT> args;  // last first, as DISPPARAMS holds them

  void invoke() {
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS dp{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    if (flags == DISPATCH_PROPERTYPUT) {
      dp.rgdispidNamedArgs = &put;
      dp.cNamedArgs = 1;
    }
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &dp,
                                      flags == DISPATCH_PROPERTYPUT ? nullptr : &result, nullptr, nullptr);
    if (FAILED(hr)) fail("Invoke", hr);
    VariantClear(&result);
  }
};

VARIANT text(const wchar_t* s) {
  VARIANT v;
  V_VT(&v) = VT_BSTR;
  V_BSTR(&v) = SysAllocString(s);
  return v;
}

struct Row {
  const char* name;
  Call ours, peer;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double variation(const std::vector<double>& v) {
  double mean = 0, sq = 0;
  for (double x : v) mean += x;
  mean /= static_cast<double>(v.size());
  for (double x : v) sq += (x - mean) * (x - mean);
  return v.size() > 1 ? std::sqrt(sq / static_cast<double>(v.size() - 1)) / mean : 0.0;
}


// A member's slot; the benchmark cannot go on without it.
mc14test::DualSlot slotOf(IDispatch* d, const wchar_t* name, INVOKEKIND kind) {
  mc14test::DualSlot slot = mc14test::dualSlot(d, name, kind);
  if (slot.function == nullptr) fail("a member's vtable slot", DISP_E_MEMBERNOTFOUND);
  return slot;
}

void check(HRESULT hr, const char* what) {
  if (FAILED(hr)) fail(what, hr);
}

// A loop of calls on one side of a row: runs n calls, gives nanoseconds per call.
using Loop = std::function<double(int)>;

template <class Call>
Loop loop(double tick, Call call) {
  return [tick, call](int n) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < n; ++i) call();
    QueryPerformanceCounter(&t1);
    return static_cast<double>(t1.QuadPart - t0.QuadPart) * tick / n;
  };
}

struct Timed {
  const char* client;
  const char* name;
  Loop ours, peer;
};

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int reps = argc > 2 ? std::atoi(argv[2]) : 7;
  if (calls <= 0 || reps <= 0) {
    std::printf("usage: invoke_bench.exe [calls per repetition] [repetitions] [call]\n");
    return 2;
  }
  if (FAILED(CoInitialize(nullptr))) return 1;
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  const double tick = 1e9 / static_cast<double>(freq.QuadPart);

  IDispatch* moriel = create(L"MorielCommuns14.MORIEL");
  IDispatch* tools = create(L"MorielCommuns14.eTarifTools");
  IDispatch* order = create(L"MorielCommuns14.clsETarifOrder");
  IDispatch* peer = create(L"MC14BenchPeer.Peer");

  // The peer holds the same text as the server, so that both copy the same string.
  Call readValdrin{tools, idOf(tools, L"C_VALDRIN"), DISPATCH_PROPERTYGET, {}};
  VARIANT valdrin;
  VariantInit(&valdrin);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (FAILED(tools->Invoke(readValdrin.id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &valdrin, nullptr, nullptr)) ||
      V_VT(&valdrin) != VT_BSTR)
    fail("reading C_VALDRIN", E_FAIL);
  const std::wstring value(V_BSTR(&valdrin), SysStringLen(V_BSTR(&valdrin)));
  VariantClear(&valdrin);
  Call(peer, idOf(peer, L"C_VALDRIN"), DISPATCH_PROPERTYPUT, {text(value.c_str())}).invoke();

  auto deliveryArgs = [] {
    return std::vector<VARIANT>{text(L"PARIS"), text(L"75002"), text(L""), text(L"1 rue de la Paix")};
  };
  std::vector<Row> rows = {
      {"Long property get", {moriel, idOf(moriel, L"MIM_BACKGROUND"), DISPATCH_PROPERTYGET, {}},
       {peer, idOf(peer, L"MIM_BACKGROUND"), DISPATCH_PROPERTYGET, {}}},
      {"String property get", readValdrin, {peer, idOf(peer, L"C_VALDRIN"), DISPATCH_PROPERTYGET, {}}},
      {"String property let", {tools, readValdrin.id, DISPATCH_PROPERTYPUT, {text(value.c_str())}},
       {peer, idOf(peer, L"C_VALDRIN"), DISPATCH_PROPERTYPUT, {text(value.c_str())}}},
      {"method, two arguments", {tools, idOf(tools, L"GetSpecificPrice"), DISPATCH_METHOD, {text(L""), text(L"")}},
       {peer, idOf(peer, L"GetSpecificPrice"), DISPATCH_METHOD, {text(L""), text(L"")}}},
      {"method, optional omitted", {order, idOf(order, L"SetDelivery"), DISPATCH_METHOD, deliveryArgs()},
       {peer, idOf(peer, L"SetDelivery"), DISPATCH_METHOD, deliveryArgs()}},
  };

  std::vector<Timed> timed;
  for (Row& r : rows)
    timed.push_back({"C++ IDispatch::Invoke", r.name, loop(tick, [&r] { r.ours.invoke(); }),
                     loop(tick, [&r] { r.peer.invoke(); })});

  // Early binding: the same members through their slots, and the peer's own vtable.
  IPeer* native = nullptr;
  check(peer->QueryInterface(IID_IPeer, reinterpret_cast<void**>(&native)), "QueryInterface(IPeer)");
  IDispatch* dico = create(L"MorielCommuns14.MorielDico");
  using GetLong = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, LONG*);
  using GetText = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, BSTR*);
  using PutText = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, BSTR);
  using Price = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, BSTR, BSTR, DOUBLE*);
  using BlockInfo = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, SHORT, SHORT, LONG*, LONG*, LONG*, LONG*, SHORT*);
  using GetDispatch = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, IDispatch**);
  const mc14test::DualSlot background = slotOf(moriel, L"MIM_BACKGROUND", INVOKE_PROPERTYGET);
  const mc14test::DualSlot readText = slotOf(tools, L"C_VALDRIN", INVOKE_PROPERTYGET);
  const mc14test::DualSlot writeText = slotOf(tools, L"C_VALDRIN", INVOKE_PROPERTYPUT);
  const mc14test::DualSlot price = slotOf(tools, L"GetSpecificPrice", INVOKE_FUNC);
  const mc14test::DualSlot blockInfo = slotOf(dico, L"SSCEVB_GetBlockInfo", INVOKE_FUNC);
  const mc14test::DualSlot orderRows = slotOf(order, L"Rows", INVOKE_PROPERTYGET);
  BSTR same = SysAllocString(value.c_str());
  BSTR empty = SysAllocString(L"");
  LONG number = 0;
  DOUBLE real = 0;
  SHORT answer = 0;
  LONG blk[4] = {};
  timed.push_back({"C++ vtable", "Long property get",
                   loop(tick, [&] { check(background.as<GetLong>()(background.dual, &number), "MIM_BACKGROUND"); }),
                   loop(tick, [&] { check(native->get_MIM_BACKGROUND(&number), "peer MIM_BACKGROUND"); })});
  timed.push_back({"C++ vtable", "String property get", loop(tick, [&] {
                     BSTR out = nullptr;
                     check(readText.as<GetText>()(readText.dual, &out), "get C_VALDRIN");
                     SysFreeString(out);
                   }),
                   loop(tick, [&] {
                     BSTR out = nullptr;
                     check(native->get_C_VALDRIN(&out), "peer get C_VALDRIN");
                     SysFreeString(out);
                   })});
  timed.push_back({"C++ vtable", "String property let",
                   loop(tick, [&] { check(writeText.as<PutText>()(writeText.dual, same), "put C_VALDRIN"); }),
                   loop(tick, [&] { check(native->put_C_VALDRIN(same), "peer put C_VALDRIN"); })});
  timed.push_back({"C++ vtable", "method, two texts, a Double",
                   loop(tick, [&] { check(price.as<Price>()(price.dual, empty, empty, &real), "GetSpecificPrice"); }),
                   loop(tick, [&] { check(native->GetSpecificPrice(empty, empty, &real), "peer GetSpecificPrice"); })});
  timed.push_back({"C++ vtable", "Longs by reference", loop(tick, [&] {
                     check(blockInfo.as<BlockInfo>()(blockInfo.dual, -1, -1, &blk[0], &blk[1], &blk[2], &blk[3], &answer),
                           "SSCEVB_GetBlockInfo");
                   }),
                   loop(tick, [&] {
                     check(native->SSCEVB_GetBlockInfo(-1, -1, &blk[0], &blk[1], &blk[2], &blk[3], &answer),
                           "peer SSCEVB_GetBlockInfo");
                   })});
  timed.push_back({"C++ vtable", "object property get", loop(tick, [&] {
                     IDispatch* out = nullptr;
                     check(orderRows.as<GetDispatch>()(orderRows.dual, &out), "Rows");
                     out->Release();
                   }),
                   loop(tick, [&] {
                     IDispatch* out = nullptr;
                     check(native->get_Rows(&out), "peer Rows");
                     out->Release();
                   })});

  std::string only = argc > 3 ? argv[3] : "";
  const bool oursOnly = only.rfind("ours:", 0) == 0;
  if (oursOnly) only.erase(0, 5);
  for (Timed& t : timed) {
    if (!only.empty() && only != t.name) continue;
    if (oursOnly) t.peer = [](int) { return 0.0; };
    // A first round outside the timing: first-call costs (type information, caches) are not the subject.
    t.ours(calls / 10 + 1);
    t.peer(calls / 10 + 1);
    std::vector<double> ours, peerTimes;
    for (int k = 0; k < reps; ++k) {
      ours.push_back(t.ours(calls));
      peerTimes.push_back(t.peer(calls));
    }
    std::printf("%s\t%s\t%.1f\t%.1f\t%.1f\n", t.client, t.name, median(ours), median(peerTimes),
                100 * std::max(variation(ours), variation(peerTimes)));
  }
  for (Row& r : rows)
    for (Call* c : {&r.ours, &r.peer})
      for (VARIANT& v : c->args) VariantClear(&v);
  SysFreeString(same);
  SysFreeString(empty);
  for (const mc14test::DualSlot* s : {&background, &readText, &writeText, &price, &blockInfo, &orderRows}) s->dual->Release();
  native->Release();
  dico->Release();
  for (IDispatch* d : {moriel, tools, order, peer}) d->Release();
  CoUninitialize();
  return 0;
}
