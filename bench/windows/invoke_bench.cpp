// IDispatch::Invoke from C++, timed on the server and on the peer (peer.idl) for the same calls:
//   invoke_bench.exe [calls per repetition] [repetitions]
// Each repetition times the calls on both sides back to back with QueryPerformanceCounter, so that a busy
// spell of the machine hits both; one line per call gives the median nanoseconds per call of each side and
// the larger coefficient of variation of the two (tab-separated, for scripts/windows_bench.sh).
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

double nsPerCall(Call& c, int calls, double tick) {
  LARGE_INTEGER t0, t1;
  QueryPerformanceCounter(&t0);
  for (int i = 0; i < calls; ++i) c.invoke();
  QueryPerformanceCounter(&t1);
  return static_cast<double>(t1.QuadPart - t0.QuadPart) * tick / calls;
}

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

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int reps = argc > 2 ? std::atoi(argv[2]) : 7;
  if (calls <= 0 || reps <= 0) {
    std::printf("usage: invoke_bench.exe [calls per repetition] [repetitions]\n");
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

  for (Row& r : rows) {
    // A first round outside the timing: first-call costs (type information, caches) are not the subject.
    nsPerCall(r.ours, calls / 10 + 1, tick);
    nsPerCall(r.peer, calls / 10 + 1, tick);
    std::vector<double> ours, peerTimes;
    for (int k = 0; k < reps; ++k) {
      ours.push_back(nsPerCall(r.ours, calls, tick));
      peerTimes.push_back(nsPerCall(r.peer, calls, tick));
    }
    std::printf("C++ IDispatch::Invoke\t%s\t%.1f\t%.1f\t%.1f\n", r.name, median(ours), median(peerTimes),
                100 * std::max(variation(ours), variation(peerTimes)));
    for (Call* c : {&r.ours, &r.peer})
      for (VARIANT& v : c->args) VariantClear(&v);
  }
  for (IDispatch* d : {moriel, tools, order, peer}) d->Release();
  CoUninitialize();
  return 0;
}
