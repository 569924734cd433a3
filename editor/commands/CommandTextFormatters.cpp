// The two formatter tables: each kind's time column and tail.
#include "editor/commands/CommandLineRules.h"

// Time column for kinds whose run time is the command's own stored time, such as wait, turn, shot,
// sword, the summons and item acquisition. It prints m_time unchanged, with P- when the command
// runs in parallel.
void ExecutionTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    FormatCommandTime(strLine, cmd, cmd.m_time);
}

// Time column for kinds that take no time in the list, such as flow operation, warp, status
// changes and sound. It always shows 0, or P-0 when parallel.
void ZeroTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    FormatCommandTime(strLine, cmd, 0);
}

// Tail for kinds whose line ends after the head, such as wait, stage clear and graphic change; it
// appends nothing.
void NoTail(StringEx& strLine, const CommandRecord& cmd) {}

// Tail of the message and code commands: the stored text after one space, passed whole as a %s
// argument.
void CommandTextTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendFormatString(strLine, " %s", cmd.m_text.c_str());
}

// Indexed by the kind byte. Entry 0 stays null, so kind 0 gets an empty line. Each row pairs a
// time column with a tail through ComposeCommandLine, and the rows must stay in kind order as the
// trailing numbers show. Because the table is constexpr, the item table copies rows 17 to 36 from
// it at compile time, so editing one of those rows changes both families' lines.
constexpr CommandTextFormatter CharaCommandTextFormatters[CHARA_COMMAND_KIND_COUNT] = {
    nullptr,
    ComposeCommandLine<ExecutionTimeColumn, NoTail>,               // 1 ウエイト
    ComposeCommandLine<MoveTimeColumn, StraightMoveTail>,          // 2 直線移動
    ComposeCommandLine<MoveTimeColumn, MoveSettingsTail>,          // 3 地上折り返し移動
    ComposeCommandLine<CircleTimeColumn, CircleTail>,              // 4 円移動
    ComposeCommandLine<MoveTimeColumn, MoveSettingsTail>,          // 5 突撃移動
    ComposeCommandLine<MoveTimeColumn, MoveSettingsTail>,          // 6 誘導移動
    ComposeCommandLine<MoveTimeColumn, AvoidMoveTail>,             // 7 画面外回避移動
    ComposeCommandLine<ExecutionTimeColumn, NoTail>,               // 8 移動の無効化
    ComposeCommandLine<ExecutionTimeColumn, TurnTail>,             // 9 向き変更
    ComposeCommandLine<JumpTimeColumn, JumpTail>,                  // 10 ジャンプ
    ComposeCommandLine<ExecutionTimeColumn, ShotTail>,             // 11 ショット
    ComposeCommandLine<ExecutionTimeColumn, SwordTail>,            // 12 ソード
    ComposeCommandLine<ExecutionTimeColumn, BlockSummonTail>,      // 13 ブロック召喚
    ComposeCommandLine<ExecutionTimeColumn, CharaSummonTail>,      // 14 キャラ召喚
    ComposeCommandLine<ExecutionTimeColumn, ItemSummonTail>,       // 15 アイテム召喚
    ComposeCommandLine<ZeroTimeColumn, FlowOperationTail>,         // 16 フローの操作
    ComposeCommandLine<ZeroTimeColumn, NoTail>,                    // 17 ステージクリア
    ComposeCommandLine<GameWaitTimeColumn, NoTail>,                // 18 ゲームウエイト
    ComposeCommandLine<MessageTimeColumn, CommandTextTail>,        // 19 メッセージ
    ComposeCommandLine<ZeroTimeColumn, WarpTail>,                  // 20 ワープ
    ComposeCommandLine<ZeroTimeColumn, TargetTail>,                // 21 ターゲットの設定
    ComposeCommandLine<ZeroTimeColumn, StatusTail>,                // 22 ステータスの操作
    ComposeCommandLine<ZeroTimeColumn, Status2Tail>,               // 23 ステータスの操作2
    ComposeCommandLine<ExecutionTimeColumn, GetItemTail>,          // 24 アイテムの取得
    ComposeCommandLine<ZeroTimeColumn, NoTail>,                    // 25 グラフィックの変更
    ComposeCommandLine<ZeroTimeColumn, AnimeSetTail>,              // 26 基本アニメセットの変更
    ComposeCommandLine<AnimeTimeColumn, AnimeTail>,                // 27 アニメの実行
    ComposeCommandLine<EffectTimeColumn, EffectTail>,              // 28 エフェクトの実行
    ComposeCommandLine<CharaEffectTimeColumn, CharaEffectTail>,    // 29 キャラエフェクトの実行
    ComposeCommandLine<ScrEffectTimeColumn, ScrEffectTail>,        // 30 画面エフェクトの実行
    ComposeCommandLine<PictureTimeColumn, PictureTail>,            // 31 ピクチャーの表示
    ComposeCommandLine<ScreenColourTimeColumn, ScreenColourTail>,  // 32 画面の色を変更
    ComposeCommandLine<ZeroTimeColumn, BackgroundTail>,            // 33 背景の変更
    ComposeCommandLine<ZeroTimeColumn, SoundTail>,                 // 34 効果音の再生
    ComposeCommandLine<ZeroTimeColumn, BgmTail>,                   // 35 BGMの再生
    ComposeCommandLine<ZeroTimeColumn, CommandTextTail>,           // 36 コードの実行
};

// Item kinds 2 to 21 are character kinds 17 to 36 and show the same lines.
constexpr CommandTextFormatter ItemCommandTextFormatters[ITEM_COMMAND_KIND_COUNT] = {
    nullptr,
    ComposeCommandLine<ZeroTimeColumn, NoTail>,  // 1 フローの変更
    CharaCommandTextFormatters[17],
    CharaCommandTextFormatters[18],
    CharaCommandTextFormatters[19],
    CharaCommandTextFormatters[20],
    CharaCommandTextFormatters[21],
    CharaCommandTextFormatters[22],
    CharaCommandTextFormatters[23],
    CharaCommandTextFormatters[24],
    CharaCommandTextFormatters[25],
    CharaCommandTextFormatters[26],
    CharaCommandTextFormatters[27],
    CharaCommandTextFormatters[28],
    CharaCommandTextFormatters[29],
    CharaCommandTextFormatters[30],
    CharaCommandTextFormatters[31],
    CharaCommandTextFormatters[32],
    CharaCommandTextFormatters[33],
    CharaCommandTextFormatters[34],
    CharaCommandTextFormatters[35],
    CharaCommandTextFormatters[36],
};
