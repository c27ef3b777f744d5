// A DDE conversation between two tasks (initiate, execute, poke, terminate), with the server's
// task waiting in its message loop; global atoms shared by the tasks; Yield.
#include <cstring>
#include <string>
#include <vector>

#include "msgseq.h"

namespace {

using namespace seq;

// What the server was given, and the answers it gave.
std::vector<std::string> commands;
std::vector<std::string> pokes;

std::string AtomText(ATOM a) {
  char buf[64] = {};
  GlobalGetAtomName(a, buf, sizeof buf);
  return buf;
}

// The text of a block from `offset` to its first zero, never past the block; false when the
// handle is no block or the block is shorter than its header.
bool BlockText(HGLOBAL h, DWORD offset, std::string* out) {
  DWORD size = GlobalSize(h);
  const auto* p = static_cast<const char*>(GlobalLock(h));
  if (p == nullptr || size < offset) {
    if (p != nullptr) GlobalUnlock(h);
    return false;
  }
  const void* end = std::memchr(p + offset, 0, size - offset);
  out->assign(p + offset, end != nullptr ? static_cast<const char*>(end) - (p + offset)
                                         : static_cast<ptrdiff_t>(size - offset));
  GlobalUnlock(h);
  return true;
}

// Logs with the kind the message came by: sent from the other task, or taken from the queue.
void Note(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Record(hwnd, msg, InSendMessage() ? sent : posted, wParam, lParam);
}

LRESULT ServerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg < WM_DDE_FIRST || msg > WM_DDE_LAST) return DefWindowProc(hwnd, msg, wParam, lParam);
  Note(hwnd, msg, wParam, lParam);
  HWND client = static_cast<HWND>(wParam);
  WORD lo = LOWORD(static_cast<DWORD>(lParam)), hi = HIWORD(static_cast<DWORD>(lParam));
  switch (msg) {
    case WM_DDE_INITIATE:
      if (client == hwnd || AtomText(lo) != "SERVER" || AtomText(hi) != "System") return 0;
      SendMessage(client, WM_DDE_ACK, hwnd,
                  MAKELPARAM(GlobalAddAtom("SERVER"), GlobalAddAtom("System")));
      return 0;
    case WM_DDE_EXECUTE: {
      std::string text;
      bool ok = BlockText(hi, 0, &text);
      if (ok) commands.push_back(text);
      PostMessage(client, WM_DDE_ACK, hwnd, MAKELPARAM(ok ? DDE_FACK : 0, hi));
      return 0;
    }
    case WM_DDE_POKE: {
      // A block shorter than its header is refused; the poster frees it then.
      std::string text;
      bool ok = GlobalSize(lo) >= offsetof(DDEPOKE, Value) &&
                BlockText(lo, offsetof(DDEPOKE, Value), &text);
      if (ok) {
        const auto* poke = static_cast<const DDEPOKE*>(GlobalLock(lo));
        ok = poke->cfFormat == CF_TEXT;
        bool release = (poke->flags & DDE_FRELEASE) != 0;
        GlobalUnlock(lo);
        if (ok) pokes.push_back(AtomText(hi) + "=" + text);
        if (ok && release) GlobalFree(lo);
      }
      PostMessage(client, WM_DDE_ACK, hwnd, MAKELPARAM(ok ? DDE_FACK : 0, hi));
      return 0;
    }
    case WM_DDE_REQUEST: {
      // The answer to a request: the item's data, for the client to free.
      if (lo != CF_TEXT) {
        PostMessage(client, WM_DDE_ACK, hwnd, MAKELPARAM(0, hi));
        return 0;
      }
      const char text[] = "42";
      HGLOBAL h =
          GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, offsetof(DDEDATA, Value) + sizeof text);
      auto* data = static_cast<DDEDATA*>(GlobalLock(h));
      data->flags = DDE_FREQUESTED | DDE_FRELEASE;
      data->cfFormat = CF_TEXT;
      std::memcpy(data->Value, text, sizeof text);
      GlobalUnlock(h);
      PostMessage(client, WM_DDE_DATA, hwnd, MAKELPARAM(h, hi));
      return 0;
    }
    case WM_DDE_ADVISE: {
      const auto* advise = static_cast<const DDEADVISE*>(GlobalLock(lo));
      bool ok =
          advise != nullptr && GlobalSize(lo) >= sizeof(DDEADVISE) && advise->cfFormat == CF_TEXT;
      if (advise != nullptr) GlobalUnlock(lo);
      if (ok) GlobalFree(lo);  // taken: the server frees the options
      PostMessage(client, WM_DDE_ACK, hwnd, MAKELPARAM(ok ? DDE_FACK : 0, hi));
      return 0;
    }
    case WM_DDE_UNADVISE:
      PostMessage(client, WM_DDE_ACK, hwnd, MAKELPARAM(lo == CF_TEXT ? DDE_FACK : 0, hi));
      return 0;
    case WM_DDE_TERMINATE: PostMessage(client, WM_DDE_TERMINATE, hwnd, 0); return 0;
    default: return 0;
  }
}

HWND partner = 0;

LRESULT ClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_DDE_ACK) return DefWindowProc(hwnd, msg, wParam, lParam);
  Note(hwnd, msg, wParam, lParam);
  // The answer to the initiate: the partner, whose atoms are ours to delete.
  if (partner == 0) partner = static_cast<HWND>(wParam);
  GlobalDeleteAtom(LOWORD(static_cast<DWORD>(lParam)));
  GlobalDeleteAtom(HIWORD(static_cast<DWORD>(lParam)));
  return 0;
}

class DdeTest : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    commands.clear();
    pokes.clear();
    partner = 0;
    WNDCLASS wc;
    wc.lpfnWndProc = ClientProc;
    wc.lpszClassName = "DdeClient";
    RegisterClass(&wc);
    client_ = CreateWindow("DdeClient", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    first_ = machine_.CurrentTask();
    second_ = machine_.StartTask("SERVER");
    machine_.SwitchTask(second_);
    wc.lpfnWndProc = ServerProc;
    wc.lpszClassName = "DdeServer";
    RegisterClass(&wc);
    server_ = CreateWindow("DdeServer", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    machine_.SwitchTask(first_);
    SetTaskMessageLoop(second_, TRUE);
  }
  // Waits, yielding, for the message the partner posts back.
  bool Await(UINT msg, MSG* m) {
    for (int tries = 0; tries < 10; ++tries)
      if (PeekMessage(m, client_, msg, msg, PM_REMOVE)) return true;
    return false;
  }
  HGLOBAL Block(const void* data, DWORD size) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    std::memcpy(GlobalLock(h), data, size);
    GlobalUnlock(h);
    return h;
  }
  HGLOBAL Poke(const char* text, WORD flags) {
    std::vector<BYTE> bytes(offsetof(DDEPOKE, Value) + std::strlen(text) + 1);
    DDEPOKE head;
    head.flags = flags;
    head.cfFormat = CF_TEXT;
    std::memcpy(bytes.data(), &head, offsetof(DDEPOKE, Value));
    std::memcpy(bytes.data() + offsetof(DDEPOKE, Value), text, std::strlen(text) + 1);
    return Block(bytes.data(), static_cast<DWORD>(bytes.size()));
  }
  HWND client_ = 0, server_ = 0;
  HTASK first_ = 0, second_ = 0;
};

TEST_F(DdeTest, InitiateExecutePokeTerminate) {
  ATOM app = GlobalAddAtom("SERVER"), topic = GlobalAddAtom("System");
  SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client_, MAKELPARAM(app, topic));
  GlobalDeleteAtom(app);
  GlobalDeleteAtom(topic);
  ASSERT_EQ(partner, server_);

  const char command[] = "[Open(a.txt)]";
  HGLOBAL cmd = Block(command, sizeof command);
  PostMessage(partner, WM_DDE_EXECUTE, client_, MAKELPARAM(0, cmd));
  MSG m;
  ASSERT_TRUE(Await(WM_DDE_ACK, &m));  // the server ran while the client looked for it
  EXPECT_EQ(LOWORD(static_cast<DWORD>(m.lParam)), DDE_FACK);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(m.lParam)), cmd);
  GlobalFree(cmd);  // the command block is the client's again after the answer

  ATOM item = GlobalAddAtom("Open");
  HGLOBAL data = Poke("a.txt\nb.txt", DDE_FRELEASE);
  DWORD blocks = GlobalBlockCount(0);
  PostMessage(partner, WM_DDE_POKE, client_, MAKELPARAM(data, item));
  ASSERT_TRUE(Await(WM_DDE_ACK, &m));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(m.lParam)), DDE_FACK);
  EXPECT_EQ(GlobalBlockCount(0), blocks - 1);  // released by the server
  GlobalDeleteAtom(HIWORD(static_cast<DWORD>(m.lParam)));

  PostMessage(partner, WM_DDE_TERMINATE, client_, 0);
  ASSERT_TRUE(Await(WM_DDE_TERMINATE, &m));
  EXPECT_EQ(m.wParam, server_);

  EXPECT_EQ(commands, (std::vector<std::string>{"[Open(a.txt)]"}));
  EXPECT_EQ(pokes, (std::vector<std::string>{"Open=a.txt\nb.txt"}));
  // Every atom of the conversation is gone again, in the table both tasks share.
  EXPECT_EQ(GlobalFindAtom("SERVER"), 0);
  EXPECT_EQ(GlobalFindAtom("System"), 0);
  EXPECT_EQ(GlobalFindAtom("Open"), 0);
  EXPECT_TRUE(Check({
      {WM_DDE_INITIATE, sent | wparam | lparam, client_, MAKELPARAM(app, topic)},  // server
      {WM_DDE_ACK, sent | wparam, server_},                                        // client
      {WM_DDE_EXECUTE, posted | wparam, client_},
      {WM_DDE_POKE, posted | wparam, client_},
      {WM_DDE_TERMINATE, posted | wparam, client_},
  }));
}

TEST_F(DdeTest, RequestGetsDataAndAdviseAndUnadviseAreAcknowledged) {
  SendMessage(server_, WM_DDE_INITIATE, client_,
              MAKELPARAM(GlobalAddAtom("SERVER"), GlobalAddAtom("System")));
  ATOM item = GlobalAddAtom("Count");
  PostMessage(partner, WM_DDE_REQUEST, client_, MAKELPARAM(CF_TEXT, item));
  MSG m;
  ASSERT_TRUE(Await(WM_DDE_DATA, &m));
  HGLOBAL h = LOWORD(static_cast<DWORD>(m.lParam));
  EXPECT_EQ(HIWORD(static_cast<DWORD>(m.lParam)), item);
  ASSERT_GE(GlobalSize(h), offsetof(DDEDATA, Value) + 3);
  const auto* data = static_cast<const DDEDATA*>(GlobalLock(h));
  EXPECT_EQ(data->flags, DDE_FREQUESTED | DDE_FRELEASE);
  EXPECT_EQ(data->cfFormat, static_cast<INT>(CF_TEXT));
  EXPECT_STREQ(reinterpret_cast<const char*>(data->Value), "42");
  GlobalUnlock(h);
  GlobalFree(h);  // released to the client
  DDEADVISE options;
  options.flags = DDE_FACKREQ;
  options.cfFormat = CF_TEXT;
  HGLOBAL opts = Block(&options, sizeof options);
  PostMessage(partner, WM_DDE_ADVISE, client_, MAKELPARAM(opts, item));
  ASSERT_TRUE(Await(WM_DDE_ACK, &m));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(m.lParam)), DDE_FACK);
  EXPECT_EQ(GlobalSize(opts), 0u);  // the server took them
  PostMessage(partner, WM_DDE_UNADVISE, client_, MAKELPARAM(CF_TEXT, item));
  ASSERT_TRUE(Await(WM_DDE_ACK, &m));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(m.lParam)), DDE_FACK);
  GlobalDeleteAtom(item);
  Clear();
}

TEST_F(DdeTest, BlocksTooShortOrNotBlocksAtAllGetANegativeAnswer) {
  SendMessage(server_, WM_DDE_INITIATE, client_,
              MAKELPARAM(GlobalAddAtom("SERVER"), GlobalAddAtom("System")));
  const BYTE two[2] = {0, 0x20};
  HGLOBAL tiny = Block(two, sizeof two);
  PostMessage(partner, WM_DDE_POKE, client_, MAKELPARAM(tiny, GlobalAddAtom("Item")));
  MSG m;
  ASSERT_TRUE(Await(WM_DDE_ACK, &m));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(m.lParam)) & DDE_FACK, 0);
  EXPECT_NE(GlobalSize(tiny), 0u);  // not released: the client frees it
  GlobalFree(tiny);
  PostMessage(partner, WM_DDE_EXECUTE, client_, MAKELPARAM(0, 0x5A5A));
  ASSERT_TRUE(Await(WM_DDE_ACK, &m));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(m.lParam)) & DDE_FACK, 0);
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(pokes.empty());
  Clear();
}

TEST_F(DdeTest, YieldRunsTheWaitingTasksAndOnlyThose) {
  // A task out of its loop keeps its messages until it takes them itself.
  SetTaskMessageLoop(second_, FALSE);
  PostMessage(server_, WM_DDE_TERMINATE, client_, 0);
  Yield();
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, client_, 0, 0, PM_REMOVE | PM_NOYIELD));
  SetTaskMessageLoop(second_, TRUE);
  Yield();
  EXPECT_TRUE(PeekMessage(&m, client_, WM_DDE_TERMINATE, WM_DDE_TERMINATE, PM_REMOVE | PM_NOYIELD));
  // A posted WM_QUIT ends the task's loop.
  PostAppMessage(second_, WM_QUIT, 0, 0);
  Yield();
  PostMessage(server_, WM_DDE_TERMINATE, client_, 0);
  Yield();
  EXPECT_FALSE(PeekMessage(&m, client_, 0, 0, PM_REMOVE | PM_NOYIELD));
  Clear();
}

}  // namespace
